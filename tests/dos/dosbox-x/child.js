// One try of a run (run.js starts it in a fresh process): DOSBox-X with the
// drives' files in its in-memory file system, the commands, then the files
// written back to the host folders.
"use strict";
const path = require("path");
const { mergeConfigs } = require("./args");
const settings = require("./settings");
const drives = require("./drives");

// The status that asks run.js for a new try: the emulator trapped. The
// folders are written back only after a run that ended, so a run that
// trapped has changed nothing and can be started again as it was.
const kTrapStatus = 75;
// npm ci puts the package into the folder TONARK_DOSBOX_X_MODULES names
// (the build's), or beside this file.
const kDist = path.join(process.env.TONARK_DOSBOX_X_MODULES || __dirname,
                        "node_modules", "emulators", "dist");

function autoexec(options) {
  const lines = options.drives.map(
    (drive) => `mount ${drive.letter.toLowerCase()} ${drive.letter}${drive.readOnly ? " -ro" : ""}`);
  return ["[autoexec]", ...lines, ...options.commands, "exit", ""].join("\n");
}

async function run(options) {
  require(path.join(kDist, "emulators.js"));
  global.emulators.pathPrefix = kDist + "/";
  let booted = false;
  let console_seen = false;
  const fail = (status, message) => {
    process.stdout.write(`\nrun.js: ${message}\n`);
    process.exit(status);
  };
  // A trap in the WebAssembly comes as an exception out of the event loop.
  // Once the shell runs the closing "exit", the commands have all ended and
  // a trap while the emulator shuts down loses nothing.
  let exiting = false;
  let finish = null;
  const trap = (error) => {
    const message = `emulator trap: ${error && error.stack || error}`;
    if (exiting && finish) {
      process.stdout.write(`\nrun.js: after the commands ended, ${message}\n`);
      return finish();
    }
    fail(kTrapStatus, `${booted ? "after" : "before"} the shell came up, ${message}`);
  };
  process.on("uncaughtException", trap);
  process.on("unhandledRejection", trap);
  setTimeout(() => fail(1, `time limit of ${options.timeout}s exceeded`), options.timeout * 1000).unref();

  const merged = mergeConfigs(options.confs);
  const problems = settings.refused(merged.settings);
  if (problems.length) fail(1, `DOSBox-X would refuse the configuration: ${problems.join("; ")}`);
  const conf = merged.text + autoexec(options);
  const init = [{ dosboxConf: conf, jsdosConf: { version: "8" } }];
  for (const drive of options.drives) init.push(...drives.files(drive));
  const ci = await global.emulators.dosboxXNode(init);
  const events = ci.events();
  events.onStdout((text) => {
    console_seen = true;
    if (/^[A-Z]:\\[^>]*>mount /.test(text)) booted = true;
    if (/^[A-Z]:\\[^>]*>exit\s*$/.test(text)) exiting = true;
    const plain = text.replace(/\x1b\[[0-9;]*m/g, "");
    process.stdout.write(plain + "\n");
  });
  events.onMessage((type, ...args) => process.stdout.write(`[${type}] ${args.join(" ")}\n`));

  // Before DOS comes up: the files get their host modes, empty drives their
  // folders, and the file system enforces the modes (js-dos turns that off).
  const FS = ci.transport.module.FS;
  if (console_seen) fail(kTrapStatus, "before the shell came up: it started before the drives were ready");
  for (const drive of options.drives) drives.prepare(FS, drive);
  FS.ignorePermissions = false;

  // The shell's "exit" ends the emulator's main loop (its runtime sets the
  // exit code and unwinds), so the run is over when Node has nothing left.
  let finished = false;
  finish = () => {
    if (finished) return;
    finished = true;
    const note = (text) => process.stdout.write(`run.js: ${text}\n`);
    for (const drive of options.drives) drives.writeBack(FS, drive, note);
    process.exit(0);
  };
  events.onExit(finish);
  process.on("beforeExit", finish);
}

module.exports = { run };
