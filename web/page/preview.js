// Replays the core's drawing of the section on a 2-D canvas. Lines are set pixel by pixel, one
// pixel wide with both end pixels and no smoothing, so that they fall on the window's pixels;
// text is the browser's, anchored where the window anchors it.

const TextFont = '"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPAGothic", sans-serif';

// Points to pixels at 96 pixels per inch, rounded half away from zero as the window does.
function PointsToPixels(points) {
  const magnitude = Math.floor((Math.abs(points) * 96 + 36) / 72);
  return points < 0 ? -magnitude : magnitude;
}

function Colour([red, green, blue]) {
  return `rgb(${red}, ${green}, ${blue})`;
}

// Nearest integer to numerator / denominator (denominator > 0), halves rounded up, exactly
// for any 32-bit coordinates.
function RoundedQuotient(numerator, denominator) {
  if (Math.abs(numerator) < 2 ** 52 && denominator < 2 ** 52) {
    return Math.floor((2 * numerator + denominator) / (2 * denominator));
  }
  const n = BigInt(numerator);
  const d = BigInt(denominator);
  let q = (2n * n + d) / (2n * d);
  if ((2n * n + d) % (2n * d) !== 0n && 2n * n + d < 0n) q -= 1n;
  return Number(q);
}

// Calls plot(x, y) for the pixels of the line that lie on a width × height surface: along its
// longer axis one pixel per step, the other coordinate rounded to the nearest pixel.
export function LinePixels(x0, y0, x1, y1, width, height, plot) {
  const dx = x1 - x0;
  const dy = y1 - y0;
  if (dx === 0 && dy === 0) {
    if (x0 >= 0 && x0 < width && y0 >= 0 && y0 < height) plot(x0, y0);
    return;
  }
  const alongX = Math.abs(dx) >= Math.abs(dy);
  const [major0, major1, minor0, dMajor, dMinor, limit, otherLimit] = alongX
    ? [x0, x1, y0, dx, dy, width, height]
    : [y0, y1, x0, dy, dx, height, width];
  const step = dMajor > 0 ? 1 : -1;
  const first = Math.max(0, Math.min(major0, major1));
  const last = Math.min(limit - 1, Math.max(major0, major1));
  for (let major = first; major <= last; ++major) {
    const i = (major - major0) * step;
    const minor = minor0 + RoundedQuotient(i * dMinor, Math.abs(dMajor));
    if (minor < 0 || minor >= otherLimit) continue;
    if (alongX) plot(major, minor);
    else plot(minor, major);
  }
}

// Draws the commands of a drawing answer on the context's canvas.
export function ReplayDrawing(context, commands) {
  const { width, height } = context.canvas;
  let fill = [255, 255, 255];
  let textColour = [0, 0, 0];
  let fontPixels = 12;
  let pen = [0, 0];
  let pixels = null;  // the canvas's pixels while lines are being set
  const flush = () => {
    if (pixels) context.putImageData(pixels, 0, 0);
    pixels = null;
  };
  for (const [name, ...args] of commands) {
    if (name !== "line") flush();
    switch (name) {
      case "fill":
        fill = args;
        break;
      case "rect": {
        const [left, top, right, bottom] = args.map((v, i) => Math.max(0, Math.min(v, i % 2 ? height : width)));
        if (left < right && top < bottom) {
          context.fillStyle = Colour(fill);
          context.fillRect(left, top, right - left, bottom - top);
        }
        break;
      }
      case "font":
        fontPixels = PointsToPixels(args[0]);
        textColour = args.slice(1);
        break;
      case "text": {
        const [x, y, text] = args;
        context.font = `${fontPixels}px ${TextFont}`;
        context.textBaseline = "alphabetic";
        const metrics = context.measureText(text);
        const ascent = Math.round(metrics.fontBoundingBoxAscent ?? fontPixels * 0.88);
        const descent = Math.round(metrics.fontBoundingBoxDescent ?? fontPixels * 0.12);
        if (x >= width || y >= height || x + metrics.width <= 0 || y + ascent + descent <= 0) break;
        context.fillStyle = Colour(fill);
        context.fillRect(x, y, Math.ceil(metrics.width), ascent + descent);
        context.fillStyle = Colour(textColour);
        context.fillText(text, x, y + ascent);
        break;
      }
      case "move":
        pen = args;
        break;
      case "line": {
        pixels ??= context.getImageData(0, 0, width, height);
        const data = pixels.data;
        LinePixels(pen[0], pen[1], args[0], args[1], width, height, (x, y) => {
          const at = (y * width + x) * 4;
          data[at] = data[at + 1] = data[at + 2] = 0;
          data[at + 3] = 255;
        });
        pen = args;
        break;
      }
      default:
        break;
    }
  }
  flush();
}
