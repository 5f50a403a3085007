/* Makes the PNG fixtures of this folder with libpng at zlib's best
 * compression: large pictures of one colour, the files whose deflate data is
 * the smallest a picture of their size can have, so that the reader's check
 * of the data against the declared size is tried on them. Not part of the
 * build: run once by hand (see README.md). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <png.h>
#include <zlib.h>

static void Write(const char* name, int width, int height, int depth, int colorType, int channels, int value)
{
    FILE* out = fopen(name, "wb");
    if (!out) {
        perror(name);
        exit(1);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        fprintf(stderr, "%s: libpng failed\n", name);
        exit(1);
    }
    png_init_io(png, out);
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, depth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    size_t rowBytes = ((size_t)width * (size_t)depth * (size_t)channels + 7) / 8;
    png_bytep row = malloc(rowBytes);
    memset(row, value, rowBytes);
    for (int y = 0; y < height; ++y)
        png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    fclose(out);
    free(row);
}

int main(void)
{
    /* Every byte of the rows is 0x55: grey 85, or 1-bit rows 0101... */
    Write("flat-grey-best.png", 4096, 4096, 8, PNG_COLOR_TYPE_GRAY, 1, 0x55);
    Write("flat-rgb-best.png", 2048, 2048, 8, PNG_COLOR_TYPE_RGB, 3, 0x55);
    Write("stripes-1bit-best.png", 8192, 8192, 1, PNG_COLOR_TYPE_GRAY, 1, 0x55);
    return 0;
}
