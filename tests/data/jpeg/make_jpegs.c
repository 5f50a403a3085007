/* Makes the JPEG fixtures of this folder with libjpeg: large pictures of one
 * colour coded as tightly as the library can, so that the reader's check of
 * the data against the declared size is tried on the smallest valid files.
 * Not part of the build: run once by hand (see README.md). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>

enum { kOptimized = 1, kProgressive = 2, kRestarts = 4, kArithmetic = 8 };

static void Write(const char* name, int width, int height, int components, int how)
{
    struct jpeg_compress_struct c;
    struct jpeg_error_mgr err;
    FILE* out = fopen(name, "wb");
    if (!out) {
        perror(name);
        exit(1);
    }
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);
    c.image_width = (JDIMENSION)width;
    c.image_height = (JDIMENSION)height;
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 75, TRUE);
    if (how & kOptimized)
        c.optimize_coding = TRUE;
    if (how & kProgressive)
        jpeg_simple_progression(&c);
    if (how & kRestarts)
        c.restart_interval = 8;
    if (how & kArithmetic)
        c.arith_code = TRUE;
    jpeg_start_compress(&c, TRUE);
    /* One colour: (90, 160, 220), or grey 130. */
    JSAMPLE* row = malloc((size_t)width * (size_t)components);
    for (int x = 0; x < width; ++x) {
        if (components == 1) {
            row[x] = 130;
        } else {
            row[3 * x] = 90, row[3 * x + 1] = 160, row[3 * x + 2] = 220;
        }
    }
    while (c.next_scanline < c.image_height)
        jpeg_write_scanlines(&c, &row, 1);
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    fclose(out);
    free(row);
}

int main(void)
{
    Write("flat-grey-optimized.jpg", 2048, 2048, 1, kOptimized);
    Write("flat-colour-optimized.jpg", 2048, 1024, 3, kOptimized);
    Write("flat-colour-progressive.jpg", 2048, 2048, 3, kProgressive | kOptimized);
    Write("flat-grey-restarts.jpg", 1024, 1024, 1, kOptimized | kRestarts);
    Write("flat-colour-arithmetic.jpg", 2048, 2048, 3, kArithmetic);
    return 0;
}
