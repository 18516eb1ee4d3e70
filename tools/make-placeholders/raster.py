"""A small RGBA rasteriser: filled shapes drawn as horizontal spans, PNG
output through zlib, and sprite sheets packed on shelves."""

import math
import struct
import zlib


def rgba(hex_or_tuple, alpha=255):
    if isinstance(hex_or_tuple, tuple):
        return hex_or_tuple if len(hex_or_tuple) == 4 else hex_or_tuple + (alpha,)
    h = hex_or_tuple.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


def shade(colour, factor):
    """Darker (factor < 1) or lighter (factor > 1) version of a colour."""
    r, g, b, a = rgba(colour)
    if factor < 1:
        return (int(r * factor), int(g * factor), int(b * factor), a)
    f = factor - 1
    return (int(r + (255 - r) * f), int(g + (255 - g) * f), int(b + (255 - b) * f), a)


class Canvas:
    def __init__(self, w, h, background=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(rgba(background)) * (w * h))

    # -- spans -------------------------------------------------------------
    def span(self, y, x0, x1, colour):
        y = int(y)
        if y < 0 or y >= self.h:
            return
        x0 = max(0, int(round(x0)))
        x1 = min(self.w, int(round(x1)))
        if x1 <= x0:
            return
        c = rgba(colour)
        o = (y * self.w + x0) * 4
        n = x1 - x0
        if c[3] == 255:
            self.px[o:o + 4 * n] = bytes(c) * n
            return
        a = c[3] / 255.0
        px = self.px
        for i in range(o, o + 4 * n, 4):
            da = px[i + 3] / 255.0
            oa = a + da * (1 - a)
            if oa <= 0:
                continue
            for k in range(3):
                px[i + k] = int((c[k] * a + px[i + k] * da * (1 - a)) / oa)
            px[i + 3] = int(oa * 255)

    def erase(self, x, y, w, h):
        """Makes a rectangle fully transparent again."""
        for yy in range(max(0, int(y)), min(self.h, int(y + h))):
            x0, x1 = max(0, int(x)), min(self.w, int(x + w))
            if x1 > x0:
                o = (yy * self.w + x0) * 4
                self.px[o:o + 4 * (x1 - x0)] = bytes(4 * (x1 - x0))

    def vertical_gradient(self, top, bottom, y0=0, y1=None):
        y1 = self.h if y1 is None else y1
        a, b = rgba(top), rgba(bottom)
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = tuple(int(a[k] + (b[k] - a[k]) * t) for k in range(4))
            self.span(y, 0, self.w, c)

    # -- shapes ------------------------------------------------------------
    def rect(self, x, y, w, h, colour):
        for yy in range(int(y), int(y + h)):
            self.span(yy, x, x + w, colour)

    def rounded(self, x, y, w, h, r, colour):
        r = min(r, w / 2, h / 2)
        for yy in range(int(y), int(y + h)):
            cy = yy + 0.5
            inset = 0.0
            if cy < y + r:
                d = y + r - cy
                inset = r - math.sqrt(max(0.0, r * r - d * d))
            elif cy > y + h - r:
                d = cy - (y + h - r)
                inset = r - math.sqrt(max(0.0, r * r - d * d))
            self.span(yy, x + inset, x + w - inset, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        if rx <= 0 or ry <= 0:
            return
        for yy in range(int(cy - ry), int(cy + ry) + 1):
            d = (yy + 0.5 - cy) / ry
            if abs(d) > 1:
                continue
            half = rx * math.sqrt(1 - d * d)
            self.span(yy, cx - half, cx + half, colour)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def polygon(self, points, colour):
        ys = [p[1] for p in points]
        n = len(points)
        for yy in range(int(min(ys)), int(max(ys)) + 1):
            sy = yy + 0.5
            xs = []
            for i in range(n):
                x0, y0 = points[i]
                x1, y1 = points[(i + 1) % n]
                if (y0 <= sy < y1) or (y1 <= sy < y0):
                    xs.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self.span(yy, xs[i], xs[i + 1], colour)

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        if length == 0:
            self.circle(x0, y0, width / 2, colour)
            return
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)
        self.circle(x0, y0, width / 2, colour)
        self.circle(x1, y1, width / 2, colour)

    def polyline(self, points, width, colour):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], width, colour)

    def arc(self, cx, cy, rx, ry, a0, a1, width, colour, steps=24):
        """Arc of an ellipse from angle a0 to a1 (degrees, 0 = right, 90 = down)."""
        pts = []
        for i in range(steps + 1):
            t = math.radians(a0 + (a1 - a0) * i / steps)
            pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
        self.polyline(pts, width, colour)

    def ring(self, cx, cy, r, width, colour):
        self.arc(cx, cy, r, r, 0, 360, width, colour, steps=48)

    def star(self, cx, cy, r_out, r_in, points, colour, turn=-90):
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            t = math.radians(turn + 180.0 * i / points)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
        self.polygon(pts, colour)

    def heart(self, cx, cy, size, colour):
        r = size * 0.28
        self.circle(cx - r * 0.95, cy - r * 0.4, r, colour)
        self.circle(cx + r * 0.95, cy - r * 0.4, r, colour)
        self.polygon([(cx - r * 1.9, cy - r * 0.2), (cx + r * 1.9, cy - r * 0.2), (cx, cy + size * 0.5)], colour)

    # -- composition -------------------------------------------------------
    def blit(self, other, x, y):
        for row in range(other.h):
            yy = y + row
            if yy < 0 or yy >= self.h:
                continue
            src = other.px[row * other.w * 4:(row + 1) * other.w * 4]
            o = (yy * self.w + x) * 4
            self.px[o:o + other.w * 4] = src

    def png(self):
        raw = bytearray()
        stride = self.w * 4
        for y in range(self.h):
            raw.append(0)
            raw += self.px[y * stride:(y + 1) * stride]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


class Sheet:
    """Named sprites packed left to right on shelves into one picture."""

    PAD = 2

    def __init__(self, width=1024):
        self.width = width
        self.items = []  # (name, canvas)

    def add(self, name, canvas):
        if any(n == name for n, _ in self.items):
            raise ValueError("sprite named twice: " + name)
        self.items.append((name, canvas))

    def write(self, xml_path, comment):
        placed = []
        x = y = shelf = 0
        for name, c in self.items:
            if x + c.w > self.width:
                x, y, shelf = 0, y + shelf + self.PAD, 0
            placed.append((name, c, x, y))
            x += c.w + self.PAD
            shelf = max(shelf, c.h)
        height = y + shelf
        used = max(px + c.w for _, c, px, _ in placed)
        picture = Canvas(used, height)
        for name, c, px, py in placed:
            picture.blit(c, px, py)
        png_path = xml_path.with_suffix(".png")
        png_path.parent.mkdir(parents=True, exist_ok=True)
        png_path.write_bytes(picture.png())
        lines = ["<!-- " + comment + " (made by tools/make-placeholders.py) -->",
                 '<SpriteSheet picture="' + png_path.name + '">']
        for name, c, px, py in placed:
            lines.append(f'  <Sprite name="{name}" x="{px}" y="{py}" w="{c.w}" h="{c.h}"/>')
        lines.append("</SpriteSheet>")
        xml_path.write_text("\n".join(lines) + "\n", encoding="utf-8")
        return [png_path, xml_path]
