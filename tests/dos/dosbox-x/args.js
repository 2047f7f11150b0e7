// The runner's command line and the configuration it hands DOSBox-X.
"use strict";
const fs = require("fs");

// --timeout S --conf FILE... --drive L=DIR[:ro]... -- COMMAND...
function parseArgs(argv) {
  const options = { timeout: 60, confs: [], drives: [], commands: [] };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === "--") { options.commands = argv.slice(i + 1); break; }
    const value = argv[++i];
    if (value === undefined) throw new Error(`${arg} wants a value`);
    if (arg === "--timeout") options.timeout = Number(value);
    else if (arg === "--conf") options.confs.push(value);
    else if (arg === "--drive") options.drives.push(parseDrive(value));
    else throw new Error(`unknown option ${arg}`);
  }
  if (!(options.timeout > 0)) throw new Error("--timeout wants a number of seconds");
  if (options.drives.length === 0) throw new Error("no --drive given");
  return options;
}

function parseDrive(text) {
  const match = /^([A-Ya-y])=(.+?)(:ro)?$/.exec(text);
  if (!match) throw new Error(`--drive ${text}: not LETTER=DIR[:ro]`);
  return { letter: match[1].toUpperCase(), dir: match[2], readOnly: match[3] !== undefined };
}

// The configuration files merged section by section, a later key winning
// over an earlier one: { text, settings: [{ section, key, value }] }. Their
// [autoexec] sections are left out: the runner writes its own.
function mergeConfigs(files) {
  const sections = new Map();
  for (const file of files) {
    let section = null;
    for (const raw of fs.readFileSync(file, "latin1").split(/\r?\n/)) {
      const line = raw.trim();
      if (line === "" || line.startsWith("#")) continue;
      const header = /^\[(.+)\]$/.exec(line);
      if (header) {
        section = header[1].toLowerCase();
        if (!sections.has(section)) sections.set(section, new Map());
        continue;
      }
      if (section === "autoexec") continue;
      const pair = /^([^=]+?)\s*=\s*(.*)$/.exec(line);
      if (!section || !pair) throw new Error(`${file}: cannot read the line "${line}"`);
      sections.get(section).set(pair[1].toLowerCase(), pair[2]);
    }
  }
  let text = "";
  const settings = [];
  for (const [section, keys] of sections) {
    text += `[${section}]\n`;
    for (const [key, value] of keys) {
      text += `${key}=${value}\n`;
      settings.push({ section, key, value });
    }
  }
  return { text, settings };
}

module.exports = { parseArgs, mergeConfigs };
