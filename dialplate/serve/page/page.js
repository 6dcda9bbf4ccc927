// The page of dialplate --serve: its form built from the program's usage text,
// the template redrawn as the form is typed, the reader's messages beside the fields.
"use strict";

// The options that are not the drawing's: the server's own, the run's, and
// those the buttons set (the format, the tiles).
const kNotOnTheForm = ["serve", "port", "help", "version", "output", "gnomon-sheet", "format", "tile",
                      "quiet"];
// The form as it first opens: a level plate at Greenwich.
const kFirstValues = { dial: "horizontal", latitude: "51.48N", longitude: "0.00W", meridian: "0" };
const kRedrawDelay = 250;  // ms after the last key
const kOptionLine = /^  --([a-z][a-z0-9-]*)(?: (\S+))?(?:\s{2,}(\S.*))?$/;
const kMoreLine = /^ {20,}(\S.*)$/;
const kChoice = /^[a-z0-9-]+$/;

// Each option of the usage text: its name, its value's alternatives
// (words to choose among, or a placeholder such as DEG) and its help.
function readUsage(text) {
  const options = [];
  let last = null;
  for (const line of text.split("\n")) {
    const option = kOptionLine.exec(line);
    if (option) {
      const alternatives = option[2] ? option[2].split("|") : [];
      last = { name: option[1], takesValue: option[2] !== undefined, alternatives,
               help: option[3] || "" };
      options.push(last);
    } else if (last && kMoreLine.test(line)) {
      last.help += (last.help ? " " : "") + kMoreLine.exec(line)[1];
    } else {
      last = null;
    }
  }
  return options;
}

function element(tag, properties, ...children) {
  const made = document.createElement(tag);
  Object.assign(made, properties);
  for (const child of children) made.append(child);
  return made;
}

// A field for an option: a box for a flag, a list for words alone, else a
// line of text (with the words it may take offered).
function fieldFor(option) {
  const id = "option-" + option.name;
  let input;
  let words = "";
  const choices = option.alternatives.filter((word) => kChoice.test(word));
  if (!option.takesValue) {
    input = element("input", { type: "checkbox", id });
  } else if (choices.length > 0 && choices.length === option.alternatives.length) {
    input = element("select", { id });
    input.append(element("option", { value: "", textContent: "(not given)" }));
    for (const word of choices) input.append(element("option", { value: word, textContent: word }));
  } else {
    input = element("input", { type: "text", id, placeholder: option.alternatives.join("|"),
                               spellcheck: false });
    if (choices.length > 0) {
      words = element("datalist", { id: id + "-words" });
      for (const word of choices) words.append(element("option", { value: word }));
      input.setAttribute("list", words.id);
    }
  }
  input.name = option.name;
  const first = kFirstValues[option.name];
  if (first !== undefined) input.value = first;
  const field = element("div", { className: "field", id: "field-" + option.name });
  const label = element("label", { htmlFor: id, textContent: "--" + option.name });
  const message = element("span", { className: "message", id: "message-" + option.name });
  message.setAttribute("role", "alert");
  field.append(label, input, words, message,
               element("p", { className: "help", textContent: option.help }));
  return field;
}

// The form's options, in its order, as the query's pairs: a flag alone,
// a value only when one is typed.
function formPairs(form) {
  const pairs = [];
  for (const input of form.querySelectorAll("input, select")) {
    if (input.type === "checkbox") {
      if (input.checked) pairs.push([input.name, null]);
    } else if (input.value.trim() !== "") {
      pairs.push([input.name, input.value.trim()]);
    }
  }
  return pairs;
}

function queryOf(pairs) {
  return pairs.map(([key, value]) => encodeURIComponent(key) +
                   (value === null ? "" : "=" + encodeURIComponent(value))).join("&");
}

function shellWord(text) {
  return /^[A-Za-z0-9_.,:+\/=@%-]+$/.test(text) ? text : "'" + text.replace(/'/g, "'\\''") + "'";
}

// The command that writes the drawing shown into the file it is named for.
function commandOf(pairs, file) {
  const words = ["dialplate"];
  for (const [key, value] of pairs) {
    words.push("--" + key);
    if (value !== null) words.push(shellWord(value));
  }
  return words.concat(["--output", shellWord(file)]).join(" ");
}

// The file name the server gives a template.
function fileNameOf(reply) {
  const named = /filename="([^"]+)"/.exec(reply.headers.get("Content-Disposition") || "");
  return named ? named[1] : "dialplate";
}

// The reader's message beside the field it names, or above the drawing.
function showMessage(form, text) {
  const named = /--([a-z][a-z0-9-]*)/.exec(text);
  const field = named && document.getElementById("field-" + named[1]);
  if (field) {
    field.classList.add("refused");
    field.querySelector(".message").textContent = text;
  } else {
    document.getElementById("general-message").textContent = text;
  }
}

function clearMessages(form) {
  for (const field of form.querySelectorAll(".field.refused")) field.classList.remove("refused");
  for (const message of document.querySelectorAll(".message")) message.textContent = "";
}

// The SVG drawn into the page, without the style element it carries for
// printing: the page's policy admits its own stylesheet alone, and holds
// for a parsed document too.
function showDrawing(text) {
  const printless = text.replace(/<style>[^<]*<\/style>/g, "");
  const drawn = new DOMParser().parseFromString(printless, "image/svg+xml").documentElement;
  document.getElementById("preview").replaceChildren(document.importNode(drawn, true));
}

let asked = 0;       // the latest drawing asked for
let shownQuery = null;  // the query of the drawing on the page

async function redraw(form) {
  const pairs = formPairs(form);
  const query = queryOf(pairs);
  const number = ++asked;
  const reply = await fetch("/draw?" + query);
  const text = await reply.text();
  if (number !== asked) return;  // a later one is on its way
  clearMessages(form);
  if (!reply.ok) {
    showMessage(form, text.trim());
    return;
  }
  showDrawing(text);
  const warnings = reply.headers.get("X-Dialplate-Warnings");
  document.getElementById("warnings").textContent =
      warnings ? decodeURIComponent(warnings) : "";
  shownQuery = query;
  document.getElementById("command").textContent = commandOf(pairs, fileNameOf(reply));
  for (const button of document.querySelectorAll("#downloads button")) button.disabled = false;
  document.body.dataset.drawn = String(number);
  document.body.dataset.query = query;
}

// A download of the drawing shown, as a file named by the server.
async function download(button) {
  let query = shownQuery + "&format=" + button.dataset.format;
  if (button.dataset.tiled) query += "&tile=" + document.getElementById("tile-paper").value;
  const reply = await fetch("/download?" + query);
  if (!reply.ok) {
    document.getElementById("general-message").textContent = (await reply.text()).trim();
    return;
  }
  const link = element("a", { href: URL.createObjectURL(await reply.blob()),
                              download: fileNameOf(reply) });
  document.body.append(link);
  link.click();
  link.remove();
}

async function start() {
  const options = readUsage(await (await fetch("/usage")).text());
  const form = document.getElementById("options");
  form.replaceChildren(...options.filter((o) => !kNotOnTheForm.includes(o.name)).map(fieldFor));
  const tile = options.find((o) => o.name === "tile");
  for (const word of tile ? tile.alternatives : []) {
    document.getElementById("tile-paper").append(element("option", { value: word, textContent: word }));
  }
  let timer = 0;
  const later = () => {
    clearTimeout(timer);
    timer = setTimeout(() => redraw(form), kRedrawDelay);
  };
  form.addEventListener("input", later);
  form.addEventListener("change", later);
  form.addEventListener("submit", (event) => event.preventDefault());
  for (const button of document.querySelectorAll("#downloads button")) {
    button.addEventListener("click", () => download(button));
  }
  redraw(form);
}

start();
