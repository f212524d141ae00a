/* What the small X11 tools of the smoke tests share: the display opened, the
 * window named on their command line, and a pixel's colour as 8-bit red,
 * green and blue. Plain C, also included by the C++ checks. */
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

/* The display of $DISPLAY. Without one the tool says so under its own name
 * and ends with status 1: the calling script then knows the desktop is gone. */
static inline Display* openDisplayOrExit(const char* tool)
{
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "%s: no display\n", tool);
        exit(1);
    }
    return display;
}

/* A window id as xdotool prints it: decimal, or hexadecimal with 0x. */
static inline Window windowNamed(const char* id)
{
    return (Window)strtoul(id, NULL, 0);
}

static inline int maskShift(unsigned long mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

/* A pixel of an image read from the server, by the image's own masks, so any
 * visual of 8 bits a channel reads right. */
static inline void pixelColour(const XImage* image, unsigned long pixel, unsigned char rgb[3])
{
    rgb[0] = (unsigned char)((pixel & image->red_mask) >> maskShift(image->red_mask));
    rgb[1] = (unsigned char)((pixel & image->green_mask) >> maskShift(image->green_mask));
    rgb[2] = (unsigned char)((pixel & image->blue_mask) >> maskShift(image->blue_mask));
}
