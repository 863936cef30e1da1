// The worker that holds the core: it answers each message { id, method, args } with
// { id, result } or { id, error }, handing its tables over rather than copying them.
import { LoadCoreHere } from "./core.js";

// The typed arrays of an answer, whose memory goes to the page with it.
function Tables(value, found = []) {
  if (ArrayBuffer.isView(value)) found.push(value.buffer);
  else if (value && typeof value === "object") for (const part of Object.values(value)) Tables(part, found);
  return found;
}

LoadCoreHere().then((core) => {
  self.onmessage = ({ data: { id, method, args } }) => {
    let result;
    try {
      result = core[method](...args);
    } catch (error) {
      self.postMessage({ id, error: String(error?.stack ?? error) });
      return;
    }
    self.postMessage({ id, result }, [...new Set(Tables(result))]);
  };
  self.postMessage({ id: -1 });
}, (error) => {
  self.postMessage({ id: -1, error: String(error?.stack ?? error) });
});
