/* global SECTION3D_WORKER_SOURCE */
// The core in a worker of its own, so that a long conversion never holds the page: every method
// of Core, asked over messages, answering a promise. The worker's script is bundled into the page
// as a text and started from a blob: address, which the page's policy allows for workers alone.
export async function LoadCore() {
  const address = URL.createObjectURL(new Blob([SECTION3D_WORKER_SOURCE], { type: "text/javascript" }));
  const worker = new Worker(address);
  URL.revokeObjectURL(address);
  const waiting = new Map();
  let next = 0;
  const started = new Promise((resolve, reject) => {
    waiting.set(-1, { resolve, reject });
    worker.onerror = (event) => {
      event.preventDefault();
      for (const { reject: fail } of waiting.values()) fail(new Error(event.message));
      waiting.clear();
    };
  });
  worker.onmessage = ({ data: { id, result, error } }) => {
    const call = waiting.get(id);
    waiting.delete(id);
    if (error === undefined) call?.resolve(result);
    else call?.reject(new Error(error));
  };
  await started;
  const ask = (method) => (...args) => new Promise((resolve, reject) => {
    const id = next++;
    waiting.set(id, { resolve, reject });
    worker.postMessage({ id, method, args });
  });
  // Not a promise itself: await must not take it for one.
  return new Proxy({}, { get: (target, method) => (method === "then" ? undefined : (target[method] ??= ask(method))) });
}
