/* Reads what a window shows, from the X server:
 *   window_probe WINDOW-ID pixel X Y   prints the pixel's red, green and blue
 *   window_probe WINDOW-ID hash        prints a hash of the whole window's pixels
 *   window_probe WINDOW-ID size        prints the window's width and height
 *   window_probe WINDOW-ID title       prints the window's name (_NET_WM_NAME, else WM_NAME)
 *   window_probe WINDOW-ID icons       prints a line for each icon the window offers the
 *                                      window manager (_NET_WM_ICON): width, height and
 *                                      how many of its pixels are not fully transparent */
#include "x_tool.h"

#include <X11/Xatom.h>

#include <string.h>

/* A property of the window, whole; NULL when the window has none of `type`. */
static unsigned char* readProperty(Display* display, Window window, const char* name, Atom type,
                                   unsigned long* items)
{
    Atom actualType;
    int format;
    unsigned long after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1L << 24, False,
                           type, &actualType, &format, items, &after, &data) != Success)
        return NULL;
    if (actualType != type) {
        if (data)
            XFree(data);
        return NULL;
    }
    return data;
}

static int printTitle(Display* display, Window window)
{
    unsigned long length;
    unsigned char* name = readProperty(display, window, "_NET_WM_NAME",
                                       XInternAtom(display, "UTF8_STRING", False), &length);
    if (!name)
        name = readProperty(display, window, "WM_NAME", XA_STRING, &length);
    if (!name) {
        fprintf(stderr, "window_probe: the window has no name\n");
        return 1;
    }
    printf("%.*s\n", (int)length, (const char*)name);
    XFree(name);
    return 0;
}

/* _NET_WM_ICON holds, for each icon, its width and height and then its
 * pixels as ARGB, one to a 32-bit item (a long to Xlib). */
static int printIcons(Display* display, Window window)
{
    unsigned long items;
    unsigned char* data = readProperty(display, window, "_NET_WM_ICON", XA_CARDINAL, &items);
    if (!data)
        return 0;
    const unsigned long* item = (const unsigned long*)data;
    unsigned long at = 0;
    int status = 0;
    while (at + 2 <= items) {
        unsigned long width = item[at], height = item[at + 1];
        if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
            width * height > items - at - 2) {
            fprintf(stderr, "window_probe: a damaged icon of %lu x %lu\n", width, height);
            status = 1;
            break;
        }
        unsigned long shown = 0;
        for (unsigned long k = 0; k < width * height; ++k)
            if ((item[at + 2 + k] >> 24) & 0xff)
                ++shown;
        printf("%lu %lu %lu\n", width, height, shown);
        at += 2 + width * height;
    }
    XFree(data);
    return status;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: window_probe WINDOW-ID pixel X Y | hash | size | title | icons\n");
        return 2;
    }
    Display* display = openDisplayOrExit("window_probe");
    Window window = windowNamed(argv[1]);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        fprintf(stderr, "window_probe: no such window\n");
        return 1;
    }
    int status = 0;
    if (strcmp(argv[2], "size") == 0) {
        printf("%d %d\n", attributes.width, attributes.height);
    } else if (strcmp(argv[2], "pixel") == 0 && argc == 5) {
        int x = atoi(argv[3]), y = atoi(argv[4]);
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            fprintf(stderr, "window_probe: cannot read pixel %d, %d\n", x, y);
            status = 1;
        } else {
            unsigned char rgb[3];
            pixelColour(image, XGetPixel(image, 0, 0), rgb);
            printf("%d %d %d\n", rgb[0], rgb[1], rgb[2]);
            XDestroyImage(image);
        }
    } else if (strcmp(argv[2], "hash") == 0) {
        XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height,
                                  AllPlanes, ZPixmap);
        if (!image) {
            fprintf(stderr, "window_probe: cannot read the window\n");
            status = 1;
        } else {
            unsigned long long h = 0xcbf29ce484222325ull;
            for (int y = 0; y < image->height; ++y)
                for (int x = 0; x < image->width; ++x) {
                    h ^= XGetPixel(image, x, y);
                    h *= 0x100000001b3ull;
                }
            printf("%016llx\n", h);
            XDestroyImage(image);
        }
    } else if (strcmp(argv[2], "title") == 0) {
        status = printTitle(display, window);
    } else if (strcmp(argv[2], "icons") == 0) {
        status = printIcons(display, window);
    } else {
        fprintf(stderr, "window_probe: unknown request\n");
        status = 2;
    }
    XCloseDisplay(display);
    return status;
}
