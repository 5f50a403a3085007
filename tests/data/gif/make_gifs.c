/* Makes the GIF fixtures of this folder with giflib, an encoder other than
 * ours, so that the reader is checked against files it had no hand in. Not
 * part of the build: run once by hand (see README.md). Every pixel is a
 * formula of (x, y), y = 0 being the top row, which the tests recompute. */
#include <gif_lib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A well-stirred index, so that LZW finds few repeats and its table fills. */
static int Noise(int x, int y)
{
    unsigned h = (unsigned)x * 0x9E3779B1u ^ (unsigned)y * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return (int)(h & 0xFF);
}
static int Bands16(int x, int y) { return (x / 3 + y) % 16; }
static int Checks2(int x, int y) { return ((x / 3) ^ (y / 2)) & 1; }
static int Diagonal16(int x, int y) { return (x + 2 * y) % 16; }
static int Product8(int x, int y) { return (x * y) % 8; }
static int Tiles4(int x, int y) { return (x / 5 + y / 5) % 4; }
static int Patch(int x, int y) { (void)x; (void)y; return 1; }

/* Global tables: entry i = (i, 255 - i, 37 i mod 256). */
static ColorMapObject* GlobalMap(int n)
{
    ColorMapObject* map = GifMakeMapObject(n, NULL);
    for (int i = 0; i < n; ++i) {
        map->Colors[i].Red = (GifByteType)i;
        map->Colors[i].Green = (GifByteType)(255 - i);
        map->Colors[i].Blue = (GifByteType)((i * 37) & 255);
    }
    return map;
}
/* Local tables: entry i = (50 i mod 256, 3 i, 200). */
static ColorMapObject* LocalMap(int n)
{
    ColorMapObject* map = GifMakeMapObject(n, NULL);
    for (int i = 0; i < n; ++i) {
        map->Colors[i].Red = (GifByteType)((i * 50) & 255);
        map->Colors[i].Green = (GifByteType)(i * 3);
        map->Colors[i].Blue = 200;
    }
    return map;
}

static void Check(int ok, GifFileType* gif, const char* what)
{
    if (ok != GIF_OK) {
        fprintf(stderr, "%s failed: %s\n", what, GifErrorString(gif ? gif->Error : 0));
        exit(1);
    }
}

/* One image at (left, top); rows go out in the interlaced order when asked. */
static void PutImage(GifFileType* gif, int left, int top, int w, int h, int interlaced, ColorMapObject* local,
                     int (*pixel)(int, int))
{
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    GifPixelType* line = malloc((size_t)w);
    Check(EGifPutImageDesc(gif, left, top, w, h, interlaced, local), gif, "image descriptor");
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass) {
        for (int y = interlaced ? start[pass] : 0; y < h; y += interlaced ? step[pass] : 1) {
            for (int x = 0; x < w; ++x)
                line[x] = (GifPixelType)pixel(x, y);
            Check(EGifPutLine(gif, line, w), gif, "line");
        }
    }
    free(line);
}

static GifFileType* Open(const char* name, int w, int h, ColorMapObject* global)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(name, false, &error);
    if (!gif) {
        fprintf(stderr, "%s: %s\n", name, GifErrorString(error));
        exit(1);
    }
    EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, w, h, 8, 0, global), gif, "screen");
    return gif;
}

static void Close(GifFileType* gif, ColorMapObject* global)
{
    int error = 0;
    if (EGifCloseFile(gif, &error) != GIF_OK) {
        fprintf(stderr, "close: %s\n", GifErrorString(error));
        exit(1);
    }
    GifFreeMapObject(global);
}

static void Simple(const char* name, int w, int h, int colors, int interlaced, int (*pixel)(int, int))
{
    ColorMapObject* global = GlobalMap(colors);
    GifFileType* gif = Open(name, w, h, global);
    PutImage(gif, 0, 0, w, h, interlaced, NULL, pixel);
    Close(gif, global);
}

static void PutTransparency(GifFileType* gif, int index)
{
    GraphicsControlBlock gcb = {DISPOSAL_UNSPECIFIED, false, 0, index};
    GifByteType ext[4];
    size_t n = EGifGCBToExtension(&gcb, ext);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, (int)n, ext), gif, "graphic control");
}

int main(void)
{
    Simple("noise-256.gif", 160, 120, 256, 0, Noise);
    Simple("noise-256-interlaced.gif", 131, 97, 256, 1, Noise);
    Simple("bands-16-interlaced.gif", 37, 13, 16, 1, Bands16);
    Simple("two-colour.gif", 45, 21, 2, 0, Checks2);

    ColorMapObject* global = GlobalMap(16);
    GifFileType* gif = Open("transparent.gif", 33, 17, global);
    PutTransparency(gif, 5);
    PutImage(gif, 0, 0, 33, 17, 0, NULL, Diagonal16);
    Close(gif, global);

    /* An animation whose second frame is a small patch with its own table:
     * the first frame is the picture. */
    global = GlobalMap(8);
    gif = Open("two-frames.gif", 40, 30, global);
    PutImage(gif, 0, 0, 40, 30, 0, NULL, Product8);
    ColorMapObject* local = LocalMap(4);
    PutTransparency(gif, 2);
    PutImage(gif, 5, 5, 10, 10, 0, local, Patch);
    GifFreeMapObject(local);
    Close(gif, global);

    /* No global table: the image brings its own. */
    gif = Open("local-table.gif", 20, 20, NULL);
    local = LocalMap(4);
    PutImage(gif, 0, 0, 20, 20, 0, local, Tiles4);
    GifFreeMapObject(local);
    Close(gif, NULL);
    return 0;
}
