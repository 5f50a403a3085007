# A local FTP server for the FTP dialog's tests, on 127.0.0.1 at a port the
# system picks, printed on the first line of stdout once it listens.
#   ftp_server.py ftp HOME USER PASSWORD [LIMIT drop|stall]
#       pyftpdlib with one user whose home is HOME; with a LIMIT, a file
#       transfer (RETR or STOR) that has moved that many bytes loses its
#       data and control connections at once (drop), or moves no more data
#       while its connections stay open (stall).
#   ftp_server.py garbage
#       a plain socket server answering every connection with bytes that
#       are not FTP.
import socket
import sys


def serve_garbage():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    while True:
        conn, _ = listener.accept()
        try:
            conn.sendall(b"HELLO? \x00\xff\xfe this is no FTP server\r\n<html>garbage</html>\r\n")
            conn.settimeout(2)
            conn.recv(256)
            conn.sendall(b"??? what\r\n")
        except OSError:
            pass
        finally:
            conn.close()


def serve_ftp(home, user, password, drop_after, stall):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import DTPHandler, FTPHandler
    from pyftpdlib.servers import FTPServer

    class DroppingDTP(DTPHandler):
        """Breaks or stalls the session once a file transfer has moved drop_after bytes."""

        moved = 0

        def _is_file_transfer(self):
            return self.receive or getattr(self, "file_obj", None) is not None

        def _drop(self):
            if stall:
                self.del_channel()
                return
            cmd = self.cmd_channel
            self.close()
            cmd.close()

        def send(self, data):
            if drop_after is None or not self._is_file_transfer():
                return super().send(data)
            room = drop_after - self.moved
            if room <= 0:
                self._drop()
                return 0
            sent = super().send(data[:room])
            self.moved += sent
            if self.moved >= drop_after:
                self.ioloop.call_later(0, self._drop)
            return sent

        def recv(self, size):
            data = super().recv(size)
            if drop_after is None or not self._is_file_transfer():
                return data
            keep = max(0, drop_after - self.moved)
            data = data[:keep]
            self.moved += len(data)
            if self.moved >= drop_after:
                self.ioloop.call_later(0, self._drop)
            return data

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, home, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.dtp_handler = DroppingDTP
    handler.use_sendfile = False
    handler.timeout = 30
    # A refused login is answered at once, not after the usual delay.
    handler.auth_failed_timeout = 0.1
    handler.banner = "test server ready"
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


def main():
    import logging
    logging.disable(logging.CRITICAL)
    if sys.argv[1] == "garbage":
        serve_garbage()
    else:
        drop_after = int(sys.argv[5]) if len(sys.argv) > 5 else None
        stall = len(sys.argv) > 6 and sys.argv[6] == "stall"
        serve_ftp(sys.argv[2], sys.argv[3], sys.argv[4], drop_after, stall)


if __name__ == "__main__":
    main()
