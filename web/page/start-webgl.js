// The browser's WebGL started in a worker of its own, apart from the page: Chromium takes up to a
// second to start WebGL in its drawing process, and the page's first context waits for all of
// it, where after this it takes a few milliseconds. The worker's context is kept until the
// page's own is made (Stop), so that nothing of WebGL ends in between.

const Source = `try {
  new OffscreenCanvas(1, 1).getContext("webgl2")?.getParameter(0x1f02);  // VERSION: waits for it
} catch {}
postMessage(0);`;

// Answers { Stop } when WebGL has started, or at once where a worker has no WebGL.
export function StartWebGLApart() {
  const none = { Stop() {} };
  if (typeof OffscreenCanvas !== "function") return Promise.resolve(none);
  let worker;
  try {
    worker = new Worker(URL.createObjectURL(new Blob([Source], { type: "text/javascript" })));
  } catch {
    return Promise.resolve(none);
  }
  return new Promise((resolve) => {
    const started = { Stop: () => worker.terminate() };
    worker.onmessage = () => resolve(started);
    worker.onerror = () => resolve(started);
  });
}
