// Replays the core's drawing of the section on a 2-D canvas: its fills and texts, then its lines,
// whose pixels the core sets by the window's rule. Text is in the browser's font, anchored where
// the window anchors it.
import { TextAt } from "./drawn-texts.js";

const TextFont = '"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPAGothic", sans-serif';

// A font's characters as coverage masks, each drawn by the browser once and then blended into
// the picture's pixels: drawing, or even measuring, a text costs some browsers as much as a
// thousand pixels, and a big section has thousands of numbers. Without kerning a text is exactly
// its characters side by side; each character falls on the nearest whole pixel.
class Glyphs {
  constructor(font, fontPixels) {
    this.font = font;
    this.pad = Math.ceil(fontPixels / 2);  // room for a glyph reaching past its advance
    const canvas = document.createElement("canvas");
    canvas.width = 3 * fontPixels + 2 * this.pad;
    canvas.height = 2 * fontPixels + 2 * this.pad;
    this.context = canvas.getContext("2d", { willReadFrequently: true });
    this.context.font = font;
    this.context.fontKerning = "none";
    this.context.textBaseline = "alphabetic";
    const metrics = this.context.measureText("0");
    this.ascent = Math.round(metrics.fontBoundingBoxAscent ?? fontPixels * 0.88);
    this.descent = Math.round(metrics.fontBoundingBoxDescent ?? fontPixels * 0.12);
    this.masks = new Map();
  }

  // { advance, left, top, width, height, alpha }: the box of the character's coverage, left and
  // top from its text's top left corner.
  Mask(character) {
    let mask = this.masks.get(character);
    if (mask) return mask;
    const { canvas } = this.context;
    const advance = this.context.measureText(character).width;
    const width = Math.min(canvas.width, Math.ceil(advance) + 2 * this.pad);
    const height = Math.min(canvas.height, this.ascent + this.descent + 2 * this.pad);
    this.context.clearRect(0, 0, canvas.width, canvas.height);
    this.context.fillStyle = "#000";
    this.context.fillText(character, this.pad, this.pad + this.ascent);
    const data = this.context.getImageData(0, 0, width, height).data;
    // Only the box of the pixels that the character covers is blended.
    let [left, top, right, bottom] = [width, height, 0, 0];
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        if (data[(y * width + x) * 4 + 3] === 0) continue;
        left = Math.min(left, x);
        top = Math.min(top, y);
        right = Math.max(right, x + 1);
        bottom = Math.max(bottom, y + 1);
      }
    }
    const boxWidth = Math.max(0, right - left);
    const boxHeight = Math.max(0, bottom - top);
    const alpha = new Uint8Array(boxWidth * boxHeight);
    for (let y = 0; y < boxHeight; ++y) {
      for (let x = 0; x < boxWidth; ++x) alpha[y * boxWidth + x] = data[((top + y) * width + left + x) * 4 + 3];
    }
    mask = { advance, left: left - this.pad, top: top - this.pad, width: boxWidth, height: boxHeight, alpha };
    this.masks.set(character, mask);
    return mask;
  }

  Width(text) {
    let width = 0;
    for (const character of text) width += this.Mask(character).advance;
    return width;
  }
}

// Kept from one picture to the next: the browser draws each character once.
const GlyphsByFont = new Map();

// The picture's pixels, drawn into by the replay and written to the canvas once; white at first,
// as the window's picture box is.
class Pixels {
  constructor(context) {
    this.image = context.createImageData(context.canvas.width, context.canvas.height);
    this.image.data.fill(255);
    this.data = this.image.data;
    this.width = this.image.width;
    this.height = this.image.height;
    this.pixels = new Uint32Array(this.data.buffer, this.data.byteOffset, this.width * this.height);
    this.words = new Uint8Array(4);
  }

  // One opaque pixel as the four bytes R, G, B, A in memory, whichever the machine's order.
  Pixel([red, green, blue]) {
    this.words.set([red, green, blue, 255].map((v) => v & 0xff), 0);
    return new Uint32Array(this.words.buffer)[0];
  }

  FillRectangle(left, top, right, bottom, colour) {
    const { width } = this;
    const pixel = this.Pixel(colour);
    const from = Math.max(0, left);
    const to = Math.min(right, width);
    if (from >= to) return;
    for (let y = Math.max(0, top); y < Math.min(bottom, this.height); ++y) {
      this.pixels.fill(pixel, y * width + from, y * width + to);
    }
  }

  // The mask's coverage in the colour over what is there.
  Blend(mask, left, top, [red, green, blue]) {
    const { data, width, height } = this;
    for (let my = 0; my < mask.height; ++my) {
      const y = top + my;
      if (y < 0 || y >= height) continue;
      for (let mx = 0; mx < mask.width; ++mx) {
        const x = left + mx;
        const a = mask.alpha[my * mask.width + mx];
        if (a === 0 || x < 0 || x >= width) continue;
        const at = (y * width + x) * 4;
        if (a === 255) {
          data[at] = red;
          data[at + 1] = green;
          data[at + 2] = blue;
          continue;
        }
        data[at] += ((red - data[at]) * a) / 255;
        data[at + 1] += ((green - data[at + 1]) * a) / 255;
        data[at + 2] += ((blue - data[at + 2]) * a) / 255;
        data[at + 3] = 255;
      }
    }
  }

  // Black wherever lines has a 1, from pixel first to pixel end.
  SetLines(lines, first, end) {
    const black = this.Pixel([0, 0, 0]);
    for (let i = first; i < end; ++i) if (lines[i] !== 0) this.pixels[i] = black;
  }
}

// Lets the browser answer the user between parts of a long drawing. A timer waits behind the
// timers already set, the browser's own among them, where a message would run part after part
// before them; but a page in the background holds timers back for a second, so there a message.
export const Yield = () => new Promise((resolve) => {
  if (!document.hidden) {
    setTimeout(resolve, 0);
    return;
  }
  const channel = new MessageChannel();
  channel.port1.onmessage = () => resolve();
  channel.port2.postMessage(0);
});

// How long a part of a drawing may hold the page before it lets the browser answer.
const PartMs = 20;
// The pixels put on the canvas in one go.
const StripPixels = 1 << 20;

// Draws a drawing answer ({ commands, texts, lines, operations }) on the context's canvas, all in
// one copy of its pixels (a canvas call per line or per text would hold the page for seconds on a
// big section), in parts of at most PartMs, so that a section of 100,000 nodes leaves the page
// answering.
export async function ReplayDrawing(context, { commands, texts, lines, operations }) {
  const { fill: Fill, rectangle: Rectangle, font: Font, text: Text } = operations;
  const pixels = new Pixels(context);
  const { width, height } = pixels;
  let fill = [255, 255, 255];
  let textColour = [0, 0, 0];
  let fontPixels = 12;
  let glyphs = null;
  let partStarted = performance.now();
  for (let i = 0, count = 0; i < commands.length; ++count) {
    if ((count & 255) === 0 && performance.now() - partStarted > PartMs) {
      await Yield();
      partStarted = performance.now();
    }
    switch (commands[i]) {
      case Fill:
        fill = [commands[i + 1], commands[i + 2], commands[i + 3]];
        i += 4;
        break;
      case Rectangle:
        pixels.FillRectangle(commands[i + 1], commands[i + 2], commands[i + 3], commands[i + 4], fill);
        i += 5;
        break;
      case Font:
        fontPixels = commands[i + 1];
        textColour = [commands[i + 2], commands[i + 3], commands[i + 4]];
        i += 5;
        break;
      case Text: {
        const [x, y, text] = [commands[i + 1], commands[i + 2], TextAt(texts, commands[i + 3])];
        i += 4;
        if (x >= width || y >= height) break;
        const font = `${fontPixels}px ${TextFont}`;
        if (glyphs?.font !== font) {
          if (!GlyphsByFont.has(font)) GlyphsByFont.set(font, new Glyphs(font, fontPixels));
          glyphs = GlyphsByFont.get(font);
        }
        const textWidth = glyphs.Width(text);
        const { ascent, descent } = glyphs;
        if (x + textWidth <= 0 || y + ascent + descent <= 0) break;
        pixels.FillRectangle(x, y, x + Math.ceil(textWidth), y + ascent + descent, fill);
        let left = x;
        for (const character of text) {
          const mask = glyphs.Mask(character);
          pixels.Blend(mask, Math.round(left) + mask.left, y + mask.top, textColour);
          left += mask.advance;
        }
        break;
      }
      default:
        // An operation that this page does not know: nothing after it can be read.
        i = commands.length;
        break;
    }
  }
  // The lines over everything else, as the core draws them last (none where the reading failed
  // before anything was drawn).
  const strip = Math.max(1, Math.floor(StripPixels / width));
  if (lines.length === width * height) {
    for (let top = 0; top < height; top += strip) {
      if (performance.now() - partStarted > PartMs) {
        await Yield();
        partStarted = performance.now();
      }
      pixels.SetLines(lines, top * width, Math.min(top + strip, height) * width);
    }
  }
  // In strips: a picture zoomed to 800 % is sixty megabytes, too much to hand over at once.
  for (let top = 0; top < height; top += strip) {
    if (performance.now() - partStarted > PartMs) {
      await Yield();
      partStarted = performance.now();
    }
    context.putImageData(pixels.image, 0, 0, 0, top, width, Math.min(strip, height - top));
  }
}
