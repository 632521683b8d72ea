/*
 * Writes a set of exercises with its answers in one of three formats: a LaTeX document, an HTML
 * page for printing, or a Moodle quiz in XML. write_set first builds each exercise's key with
 * make_key, in the same order as the exercises. It then picks the language's labels and hands both
 * lists to the writer for the format. The two documents give every exercise's text and then, after
 * a page break, every key. The quiz turns each key into a multiple-choice question on the verdict,
 * one on each schema's highest form, and a short-answer question on the keys. Each writer escapes
 * text for its own output.
 */
#include "generator/exercise_set.h"

#include <cstddef>

#include "generator/exercise_key.h"

namespace {

// The set's own words. The task asks for what the key answers.
struct labels {
  // The language code written into the HTML root element.
  const char* language;
  const char* title;
  const char* level;
  const char* target;
  const char* seeds;
  const char* exercise;
  const char* task;
  const char* key;
  const char* verdict;
  const char* lossless;
  const char* lossy;
  const char* keys;
  const char* schema;
  const char* highest_form;
  const char* preservation;
  const char* preserving;
  const char* lost;
  const char* cover;
  const char* synthesis;
  const char* bcnf;
  const char* fourth;
  const char* verdict_question;
  const char* form_question;
  const char* keys_question;
};

// These are positional initialisers, so the strings must follow the field order of labels.
constexpr labels kEnglish = {
    "en",
    "Exercises on decompositions",
    "Level",
    "target",
    "seeds",
    "Exercise",
    "Decide by the matrix test whether the decomposition is lossless-join. "
    "Give the keys of the whole relation, the highest normal form of each "
    "schema and the dependencies the decomposition does not preserve; then a "
    "minimal cover, a 3NF synthesis and a BCNF decomposition of the whole "
    "relation.",
    "Key",
    "Verdict",
    "lossless",
    "lossy",
    "Keys",
    "Schema",
    "Highest normal form",
    "Dependency preservation",
    "every dependency preserved",
    "lost",
    "Minimal cover",
    "3NF synthesis",
    "BCNF decomposition",
    "4NF decomposition",
    "Is the decomposition lossless-join?",
    "The highest normal form of the schema",
    "Give every key of the whole relation, written as {A,B}, {C}: fewer "
    "names first, then alphabetically.",
};

constexpr labels kHungarian = {
    "hu",
    "Felbontási feladatok",
    "Szint",
    "cél",
    "magok",
    "Feladat",
    "Döntse el a mátrixos módszerrel, hogy a felbontás veszteségmentes-e. "
    "Adja meg a teljes reláció kulcsait, minden séma legmagasabb "
    "normálformáját és azokat a függőségeket, amelyeket a felbontás nem "
    "őriz meg; majd a teljes reláció egy minimális fedését, 3NF-szintézisét "
    "és BCNF-felbontását.",
    "Megoldókulcs",
    "Döntés",
    "veszteségmentes",
    "nem veszteségmentes",
    "Kulcsok",
    "Séma",
    "Legmagasabb normálforma",
    "Függőségőrzés",
    "minden függőség megőrződik",
    "elvész",
    "Minimális fedés",
    "3NF-szintézis",
    "BCNF-felbontás",
    "4NF-felbontás",
    "Veszteségmentes-e a felbontás?",
    "A séma legmagasabb normálformája",
    "Adja meg a teljes reláció összes kulcsát {A,B}, {C} alakban: a kevesebb "
    "névből állók előbb, azonos számúak ábécérendben.",
};

// Any language other than Hungarian gets the English labels.
const labels& labels_for(set_language language) {
  return language == set_language::hungarian ? kHungarian : kEnglish;
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) out += between;
    out += parts[i];
  }
  return out;
}

// Example: level 2, target lossless, first seed 7 and count 3 in English give "Level 2, target
// lossless, seeds 7", followed by a separator and 9. A count of 0 or 1 shows only the first seed.
std::string about_line(const set_description& about, std::size_t count,
                       const labels& l) {
  std::string out = std::string(l.level) + " " + std::to_string(about.level) +
                    ", " + l.target + " " +
                    std::string(target_name(about.target)) + ", " + l.seeds +
                    " " + std::to_string(about.first_seed);
  if (count > 1) {
    out += "\xE2\x80\x93" + std::to_string(about.first_seed + count - 1);
  }
  return out;
}

// A preserving key gives a single phrase; otherwise the lost dependencies are joined by "; ".
std::string lost_text(const exercise_key& key, const labels& l) {
  if (key.preserving) return l.preserving;
  return std::string(l.lost) + ": " + joined(key.lost, "; ");
}

// LaTeX: special characters escaped, arrows in typewriter type (the
// default text font has no ">").
std::string latex_text(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Arrows are matched before any escaping, so "->>" becomes one typewriter group, and i skips
    // the characters already consumed. Example: "A->>B" gives A, \texttt{->>}, B. The braces of
    // \texttt are added directly and are not escaped.
    if (c == '-' && i + 1 < text.size() && text[i + 1] == '>') {
      const bool double_arrow = i + 2 < text.size() && text[i + 2] == '>';
      out += double_arrow ? "\\texttt{->>}" : "\\texttt{->}";
      i += double_arrow ? 2 : 1;
    } else if (c == '{' || c == '}' || c == '&' || c == '%' || c == '#' ||
               c == '$' || c == '_') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

std::string write_latex(const std::vector<exercise>& exercises,
                        const std::vector<exercise_key>& keys,
                        const set_description& about, const labels& l) {
  std::string out =
      "\\documentclass[a4paper,11pt]{article}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\title{" +
      latex_text(l.title) + "}\n\\author{}\n\\date{" +
      latex_text(about_line(about, exercises.size(), l)) +
      "}\n\\begin{document}\n\\maketitle\n";
  for (std::size_t i = 0; i < exercises.size(); ++i) {
    // The exercise text goes into verbatim as it is, which needs no escaping, and it already ends
    // in a line feed before \end{verbatim}.
    out += "\\section*{" + std::string(l.exercise) + " " +
           std::to_string(i + 1) + "}\n" + latex_text(l.task) +
           "\n\\begin{verbatim}\n" + exercises[i].text + "\\end{verbatim}\n";
  }
  out += "\\clearpage\n\\section*{" + latex_text(l.key) + "}\n";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const exercise_key& k = keys[i];
    out += "\\subsection*{" + std::string(l.exercise) + " " +
           std::to_string(i + 1) + "}\n\\begin{description}\n";
    // Both the label and the text of each description item are escaped. The 4NF item appears only
    // for keys with "->>".
    const auto item = [&out](const char* label, const std::string& text) {
      out += "\\item[" + latex_text(label) + "] " + latex_text(text) + "\n";
    };
    item(l.verdict, k.lossless ? l.lossless : l.lossy);
    item(l.keys, k.keys);
    for (const schema_key& s : k.schemas) {
      item(l.schema, s.names + ": " + s.keys + "; " + s.highest_form);
    }
    item(l.preservation, lost_text(k, l));
    item(l.cover, joined(k.minimal_cover, "; "));
    item(l.synthesis, joined(k.synthesis, "; "));
    item(l.bcnf, joined(k.bcnf, "; "));
    if (k.multivalued) item(l.fourth, joined(k.fourth, "; "));
    out += "\\end{description}\n";
  }
  out += "\\end{document}\n";
  return out;
}

// Replaces the four characters that are special in HTML and XML text and in double-quoted
// attribute values; every other character passes through unchanged.
std::string markup_text(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The class is written as given, and only the text is escaped.
std::string element(const std::string& tag, const std::string& text,
                    const std::string& css_class = "") {
  std::string open = "<" + tag;
  if (!css_class.empty()) open += " class=\"" + css_class + "\"";
  return open + ">" + markup_text(text) + "</" + tag + ">";
}

std::string write_html(const std::vector<exercise>& exercises,
                       const std::vector<exercise_key>& keys,
                       const set_description& about, const labels& l) {
  // The styles keep each exercise and each key together on a page and start the keys on a new
  // page.
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"" + std::string(l.language) +
      "\">\n<head>\n<meta charset=\"utf-8\">\n" + element("title", l.title) +
      "\n<style>\n"
      "@page { size: A4; margin: 20mm; }\n"
      "body { font-family: serif; max-width: 170mm; margin: auto; }\n"
      "pre { font-size: 12pt; }\n"
      "section.exercise, section.exercise-key { break-inside: avoid; }\n"
      "section.key { break-before: page; }\n"
      "table { border-collapse: collapse; }\n"
      "th, td { border: 1px solid #888; padding: 1mm 3mm; text-align: left; "
      "}\n"
      "</style>\n</head>\n<body>\n" +
      element("h1", l.title) + "\n" +
      element("p", about_line(about, exercises.size(), l), "about") + "\n";
  for (std::size_t i = 0; i < exercises.size(); ++i) {
    out +=
        "<section class=\"exercise\">\n" +
        element("h2", std::string(l.exercise) + " " + std::to_string(i + 1)) +
        "\n" + element("p", l.task) + "\n" + element("pre", exercises[i].text) +
        "\n</section>\n";
  }
  out += "<section class=\"key\">\n" + element("h1", l.key) + "\n";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const exercise_key& k = keys[i];
    out +=
        "<section class=\"exercise-key\">\n" +
        element("h2", std::string(l.exercise) + " " + std::to_string(i + 1)) +
        "\n<dl>\n";
    const auto item = [&out](const char* label, const std::string& text,
                             const char* css_class) {
      out += element("dt", label) + element("dd", text, css_class) + "\n";
    };
    item(l.verdict, k.lossless ? l.lossless : l.lossy, "verdict");
    item(l.keys, k.keys, "keys");
    // The keys and form of each schema go in a table placed between the two definition lists.
    out += "</dl>\n<table>\n<tr>" + element("th", l.schema) +
           element("th", l.keys) + element("th", l.highest_form) + "</tr>\n";
    for (const schema_key& s : k.schemas) {
      out += "<tr>" + element("td", s.names, "schema") +
             element("td", s.keys, "schema-keys") +
             element("td", s.highest_form, "form") + "</tr>\n";
    }
    out += "</table>\n<dl>\n";
    item(l.preservation, lost_text(k, l), "preservation");
    item(l.cover, joined(k.minimal_cover, "; "), "cover");
    item(l.synthesis, joined(k.synthesis, "; "), "synthesis");
    item(l.bcnf, joined(k.bcnf, "; "), "bcnf");
    if (k.multivalued) item(l.fourth, joined(k.fourth, "; "), "fourth");
    out += "</dl>\n</section>\n";
  }
  out += "</section>\n</body>\n</html>\n";
  return out;
}

// The question's text as Moodle shows it: HTML, escaped into the XML.
std::string question_text(const std::string& question, const exercise& e) {
  // The text is escaped twice. The inner calls make the question and the exercise text into HTML,
  // and the outer call escapes that HTML for the XML text element. Example: "A->B" becomes
  // "A-&gt;B" in the HTML and "A-&amp;gt;B" in the XML.
  return markup_text("<p>" + markup_text(question) + "</p><pre>" +
                     markup_text(e.text) + "</pre>");
}

std::string question_head(const char* type, const std::string& name,
                          const std::string& text) {
  // Takes `text` already escaped and escapes only the name. Each question is worth one point with
  // no penalty. The caller appends the answers and the closing tag.
  return "  <question type=\"" + std::string(type) + "\">\n    <name><text>" +
         markup_text(name) +
         "</text></name>\n    <questiontext format=\"html\"><text>" + text +
         "</text></questiontext>\n"
         "    <generalfeedback "
         "format=\"html\"><text></text></generalfeedback>\n"
         "    <defaultgrade>1</defaultgrade>\n"
         "    <penalty>0</penalty>\n"
         "    <hidden>0</hidden>\n";
}

// A right answer scores 100 and any other scores 0.
std::string answer(bool right, const std::string& text) {
  return "    <answer fraction=\"" + std::string(right ? "100" : "0") +
         "\" format=\"plain_text\"><text>" + markup_text(text) +
         "</text><feedback format=\"html\"><text></text></feedback></answer>\n";
}

// A choice scores when it equals `right` exactly. Choices keep the given order and are lettered a,
// b, c. Example: choices 1NF to BCNF with right "3NF" mark only the third choice.
std::string multiple_choice(const std::string& name, const std::string& text,
                            const std::vector<std::string>& choices,
                            const std::string& right) {
  std::string out = question_head("multichoice", name, text) +
                    "    <single>true</single>\n"
                    "    <shuffleanswers>false</shuffleanswers>\n"
                    "    <answernumbering>abc</answernumbering>\n";
  for (const std::string& c : choices) out += answer(c == right, c);
  return out + "  </question>\n";
}

std::string write_moodle(const std::vector<exercise>& exercises,
                         const std::vector<exercise_key>& keys,
                         const set_description& about, const labels& l) {
  // The category entry files every question under a course category named by the about line.
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
      "  <question type=\"category\">\n    <category><text>$course$/" +
      markup_text(about_line(about, exercises.size(), l)) +
      "</text></category>\n  </question>\n";
  for (std::size_t i = 0; i < exercises.size(); ++i) {
    const exercise& e = exercises[i];
    const exercise_key& k = keys[i];
    // Each exercise yields two questions plus one per schema: the verdict, a form question for
    // each schema named R1, R2, ... in key order, and the keys as a short answer.
    const std::string name =
        std::string(l.exercise) + " " + std::to_string(i + 1);
    out += multiple_choice(
        name + ": " + l.verdict, question_text(l.verdict_question, e),
        {l.lossless, l.lossy}, k.lossless ? l.lossless : l.lossy);
    for (std::size_t s = 0; s < k.schemas.size(); ++s) {
      const std::string schema =
          "R" + std::to_string(s + 1) + "(" + k.schemas[s].names + ")";
      out += multiple_choice(
          name + ": " + schema,
          question_text(std::string(l.form_question) + " " + schema + "?", e),
          normal_form_choices(k.multivalued), k.schemas[s].highest_form);
    }
    // A usecase of 1 makes the short answer case-sensitive, and the only accepted answer is the
    // key's text, in the order that the keys question asks for.
    out += question_head("shortanswer", name + ": " + l.keys,
                         question_text(l.keys_question, e)) +
           "    <usecase>1</usecase>\n" + answer(true, k.keys) +
           "  </question>\n";
  }
  return out + "</quiz>\n";
}

}  // namespace

// Names must match exactly, with case; any other name gives nullopt.
std::optional<set_format> set_format_named(std::string_view name) {
  if (name == "latex") return set_format::latex;
  if (name == "html") return set_format::html;
  if (name == "moodle") return set_format::moodle;
  return std::nullopt;
}

std::optional<set_language> set_language_named(std::string_view name) {
  if (name == "en") return set_language::english;
  if (name == "hu") return set_language::hungarian;
  return std::nullopt;
}

// Keys are built once here, so every format shows the same answers. A format value outside the
// three gives an empty string.
std::string write_set(const std::vector<exercise>& exercises,
                      const set_description& about, set_format format,
                      set_language language) {
  std::vector<exercise_key> keys;
  for (const exercise& e : exercises) keys.push_back(make_key(e.input));
  const labels& l = labels_for(language);
  switch (format) {
    case set_format::latex:
      return write_latex(exercises, keys, about, l);
    case set_format::html:
      return write_html(exercises, keys, about, l);
    case set_format::moodle:
      return write_moodle(exercises, keys, about, l);
  }
  return {};
}
