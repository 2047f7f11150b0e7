// DOSBox-X (the npm package "emulators", WebAssembly) headless under Node,
// for the DOS tests: the same inputs as a DOSBox run and the same results in
// the host folders afterwards.
//
//   node run.js --timeout SECONDS --conf FILE [--conf FILE]...
//               --drive C=DIR[:ro] [--drive D=DIR]... -- COMMAND...
//
// The configurations are merged in order (a later key wins; the autoexec
// lines are ours). The drives are mounted in the order given (":ro" mounts
// one write-protected), then the commands run and the emulator ends. What
// the program left on each drive is written back to its folder: new and
// changed files, with the file's mode, and files removed there are removed
// from the folder. A run whose emulator traps (mostly while it boots, now
// and then later) is started again in a fresh process, at most twice, and
// said so on stderr: a trapped run has written nothing back, so the new
// try starts from the same folders and keys. A program that makes the
// emulator trap every time still fails. The emulator's console and log go
// to stdout. Exit status: 0 done, 1 the run failed (time limit, a trap on
// every try, a refused setting), 2 usage.
"use strict";
const { spawnSync } = require("child_process");
const { parseArgs, mergeConfigs } = require("./args");

const kTrapStatus = 75;
const kTries = 3;

function main() {
  const argv = process.argv.slice(2);
  if (argv[0] === "--child") return require("./child").run(parseArgs(argv.slice(1)));
  let options;
  try {
    options = parseArgs(argv);
    mergeConfigs(options.confs);  // a bad file is a usage error, before any run
  } catch (error) {
    process.stderr.write(`run.js: ${error.message}\n`);
    process.exit(2);
  }
  // The child gets the whole time limit for each try: its own timer ends it.
  for (let attempt = 1; attempt <= kTries; ++attempt) {
    const child = spawnSync(process.execPath, [__filename, "--child", ...argv],
                            { stdio: "inherit", timeout: (options.timeout + 10) * 1000 });
    if (child.error) {
      process.stderr.write(`run.js: the emulator process did not end: ${child.error.message}\n`);
      process.exit(1);
    }
    if (child.status !== kTrapStatus) process.exit(child.status === 0 ? 0 : 1);
    process.stderr.write(`run.js: retry: the emulator trapped (try ${attempt} of ${kTries})\n`);
  }
  process.stderr.write("run.js: the emulator trapped on every try\n");
  process.exit(1);
}

main();
