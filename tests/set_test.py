"""felbonto-kit set: the Moodle XML parses and has the quiz's structure,
its right answers are the key's (as the HTML set prints it), the HTML page
is laid out for A4 with the key on pages of its own, and the LaTeX set
compiles with pdflatex where it is installed.

    set_test.py FELBONTO_KIT
"""
import html.parser
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

KIT = sys.argv[1]
REQUESTS = [
    ["--level", "1", "--target", "lossy-unique-repair", "--seed", "3", "--count", "2"],
    ["--level", "2", "--target", "mvd-not-4nf", "--seed", "1", "--count", "3"],
    ["--level", "3", "--target", "3nf-not-bcnf", "--seed", "40", "--count", "2"],
]
failures = []


def kit_set(request, form, lang):
    args = [KIT, "set", *request, "--format", form, "--lang", lang]
    done = subprocess.run(args, capture_output=True, check=False)
    if done.returncode != 0 or done.stderr:
        failures.append(f"{args}: status {done.returncode}, {done.stderr!r}")
    return done.stdout.decode("utf-8")


class KeyReader(html.parser.HTMLParser):
    """Per exercise of the key: verdict, keys and each schema's form."""

    def __init__(self):
        super().__init__()
        self.keys = []
        self.field = None

    def handle_starttag(self, tag, attrs):
        css = dict(attrs).get("class")
        if css == "exercise-key":
            self.keys.append({"forms": []})
        elif self.keys and css in ("verdict", "keys", "form"):
            self.field = css

    def handle_data(self, data):
        if self.field == "form":
            self.keys[-1]["forms"].append(data)
        elif self.field:
            self.keys[-1][self.field] = data
        self.field = None


def right_answer(question, where):
    right = [a for a in question.findall("answer") if a.get("fraction") == "100"]
    if len(right) != 1:
        failures.append(f"{where}: {len(right)} right answers")
        return None
    return right[0].findtext("text")


def moodle_answers(text, where):
    """Per exercise: the right verdict, forms and keys; checks the shape."""
    quiz = ET.fromstring(text.encode("utf-8"))
    if quiz.tag != "quiz":
        failures.append(f"{where}: root {quiz.tag}")
    answers = []
    for q in quiz.findall("question"):
        kind = q.get("type")
        if kind == "category":
            continue
        name = q.findtext("name/text") or ""
        if not q.findtext("questiontext/text"):
            failures.append(f"{where}: {name} has no text")
        if q.find("questiontext").get("format") != "html":
            failures.append(f"{where}: {name} text not html")
        for tag in ("defaultgrade", "penalty", "hidden"):
            if q.find(tag) is None:
                failures.append(f"{where}: {name} lacks {tag}")
        right = right_answer(q, f"{where}: {name}")
        if kind == "multichoice":
            if q.findtext("single") != "true":
                failures.append(f"{where}: {name} not single")
            if len(q.findall("answer")) < 2:
                failures.append(f"{where}: {name} offers one answer")
            # An exercise's questions: its verdict, each schema's form,
            # then its keys.
            if not answers or "keys" in answers[-1]:
                answers.append({"verdict": right, "forms": []})
            else:
                answers[-1]["forms"].append(right)
        elif kind == "shortanswer":
            answers[-1]["keys"] = right
        else:
            failures.append(f"{where}: question type {kind}")
    return answers


for request in REQUESTS:
    for lang in ("en", "hu"):
        where = " ".join(request + ["--lang", lang])
        page = kit_set(request, "html", lang)
        if "@page { size: A4" not in page:
            failures.append(f"{where}: no A4 page size")
        if "section.key { break-before: page; }" not in page:
            failures.append(f"{where}: the key does not start a page")
        reader = KeyReader()
        reader.feed(page)
        moodle = moodle_answers(kit_set(request, "moodle", lang), where)
        count = int(request[request.index("--count") + 1])
        if len(reader.keys) != count or len(moodle) != count:
            failures.append(f"{where}: {len(reader.keys)} keys, {len(moodle)} in the quiz")
        for i, (key, quiz) in enumerate(zip(reader.keys, moodle), start=1):
            if not key["forms"] or not key.get("keys") or not key.get("verdict"):
                failures.append(f"{where}: exercise {i}: key incomplete: {key}")
            if key != quiz:
                failures.append(f"{where}: exercise {i}: key {key}, quiz {quiz}")

        latex = kit_set(request, "latex", lang)
        if shutil.which("pdflatex"):
            with tempfile.TemporaryDirectory() as work:
                with open(f"{work}/set.tex", "w", encoding="utf-8") as f:
                    f.write(latex)
                done = subprocess.run(
                    ["pdflatex", "-halt-on-error", "-interaction=nonstopmode",
                     "set.tex"], cwd=work, capture_output=True, check=False)
                if done.returncode != 0:
                    tail = done.stdout.decode("utf-8", "replace")[-800:]
                    failures.append(f"{where}: pdflatex failed:\n{tail}")

for f in failures:
    print("FAIL:", f)
if failures:
    sys.exit(1)
print("all set checks passed")
