// The JPEG library's error exit for the image layer.
#include "engine/render/JpegErrors.h"

namespace jpegerr {

namespace {

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<Manager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void OutputMessage(j_common_ptr)
{
    // Warnings (a truncated file, extra bytes) are not shown: the picture
    // loads as far as it goes.
}

}  // namespace

jpeg_error_mgr* Install(Manager& manager)
{
    manager.message[0] = '\0';
    jpeg_error_mgr* err = jpeg_std_error(&manager.pub);
    err->error_exit = ErrorExit;
    err->output_message = OutputMessage;
    return err;
}

}  // namespace jpegerr
