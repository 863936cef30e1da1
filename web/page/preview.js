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

// floor(numerator / denominator) for denominator > 0, exactly for any 32-bit coordinates.
function FloorQuotient(numerator, denominator) {
  if (Math.abs(numerator) <= Number.MAX_SAFE_INTEGER) return Math.floor(numerator / denominator);
  const n = BigInt(numerator);
  const d = BigInt(denominator);
  const q = n / d;
  return Number(n % d !== 0n && n < 0n ? q - 1n : q);
}

// Calls plot(x, y) for the pixels of the line that lie on a width × height surface: one pixel
// for every step along its longer axis, both ends included. On the other axis a falling line
// takes the pixel that the line crosses at the step, a rising one the pixel that it crosses
// at the middle of the step, the lower one where it leaves exactly on a pixel edge: the
// pixels of the window's one-pixel pen without smoothing.
export function LinePixels(x0, y0, x1, y1, width, height, plot) {
  const alongX = Math.abs(x1 - x0) >= Math.abs(y1 - y0);
  let [a0, b0, a1, b1] = alongX ? [x0, y0, x1, y1] : [y0, x0, y1, x1];
  if (a1 < a0) [a0, b0, a1, b1] = [a1, b1, a0, b0];
  const [limit, otherLimit] = alongX ? [width, height] : [height, width];
  const da = a1 - a0;
  const db = b1 - b0;
  for (let a = Math.max(0, a0); a <= Math.min(limit - 1, a1); ++a) {
    const step = a - a0;
    const b = da === 0 ? b0
      : db > 0 ? b0 + FloorQuotient((2 * step + 1) * db - 1, 2 * da)
      : b0 + FloorQuotient(step * db, da);
    if (b < 0 || b >= otherLimit) continue;
    if (alongX) plot(a, b);
    else plot(b, a);
  }
}

// Draws the commands of a drawing answer on the context's canvas.
export function ReplayDrawing(context, commands) {
  const { width, height } = context.canvas;
  let fill = [255, 255, 255];
  let textColour = [0, 0, 0];
  let fontPixels = 12;
  let pen = [0, 0];
  let font = "";
  // The lines are set in one copy of the canvas's pixels, written back only before something
  // else is drawn over them: a copy per line would hold the page for seconds on a big section.
  let pixels = null;
  const flush = () => {
    if (pixels) context.putImageData(pixels, 0, 0);
    pixels = null;
  };
  for (const [name, ...args] of commands) {
    if (name === "rect" || name === "text") flush();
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
        if (font !== `${fontPixels}px ${TextFont}`) {
          font = `${fontPixels}px ${TextFont}`;
          context.font = font;
          context.textBaseline = "alphabetic";
        }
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
