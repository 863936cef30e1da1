// The converter under Node follows the user's language as the native one does, by the same
// variables: emscripten's program sees an environment of its own unless they are copied in.
Module["preRun"] = [
  () => {
    for (const name of ["LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"]) {
      if (process.env[name] === undefined) {
        delete ENV[name];
      } else {
        ENV[name] = process.env[name];
      }
    }
  },
];
