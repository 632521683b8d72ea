"""Runs `felbonto-kit sheet` on every input given and validates each
document against doc/sheet.schema.json; for each folder of the page's
documents (an input and the documents the page reads for it), checks that
the sheet says what the page shows.

Usage: sheet_schema_test.py KIT SCHEMA [--page-documents FOLDER]
                            INPUT_OR_FOLDER...

A folder of inputs stands for every .txt file in it.

The validator knows the part of JSON Schema the schema uses and refuses any
other keyword, so the schema cannot say more than is checked.
"""
import json
import os
import subprocess
import sys

KNOWN = {"$schema", "title", "description", "$defs", "$ref", "type", "enum",
         "required", "additionalProperties", "properties", "items",
         "minimum", "minItems", "maxItems"}

TYPES = {
    "object": lambda v: isinstance(v, dict),
    "array": lambda v: isinstance(v, list),
    "string": lambda v: isinstance(v, str),
    "boolean": lambda v: isinstance(v, bool),
    "integer": lambda v: isinstance(v, int) and not isinstance(v, bool),
    "null": lambda v: v is None,
}


def validate(value, schema, root, path, errors):
    unknown = set(schema) - KNOWN
    if unknown:
        errors.append(f"{path}: schema keyword not checked: {sorted(unknown)}")
    if "$ref" in schema:
        target = root
        for part in schema["$ref"].lstrip("#/").split("/"):
            target = target[part]
        validate(value, target, root, path, errors)
    if "type" in schema:
        types = schema["type"] if isinstance(schema["type"], list) else [schema["type"]]
        if not any(TYPES[t](value) for t in types):
            errors.append(f"{path}: {json.dumps(value)[:80]} is not {types}")
            return
    if "enum" in schema and value not in schema["enum"]:
        errors.append(f"{path}: {value!r} not in {schema['enum']}")
    if isinstance(value, dict):
        for name in schema.get("required", []):
            if name not in value:
                errors.append(f"{path}: missing {name}")
        properties = schema.get("properties", {})
        for name, member in value.items():
            if name in properties:
                validate(member, properties[name], root, f"{path}.{name}", errors)
            elif schema.get("additionalProperties", True) is False:
                errors.append(f"{path}: unexpected {name}")
    if isinstance(value, list):
        if len(value) < schema.get("minItems", 0):
            errors.append(f"{path}: fewer than {schema['minItems']} items")
        if "maxItems" in schema and len(value) > schema["maxItems"]:
            errors.append(f"{path}: more than {schema['maxItems']} items")
        if "items" in schema:
            for i, item in enumerate(value):
                validate(item, schema["items"], root, f"{path}[{i}]", errors)
    if isinstance(value, int) and "minimum" in schema and value < schema["minimum"]:
        errors.append(f"{path}: {value} below {schema['minimum']}")


def sheet(kit, path):
    run = subprocess.run([kit, "sheet", path], capture_output=True)
    if run.returncode != 0:
        return None, f"exit status {run.returncode}: {run.stderr!r}"
    return json.loads(run.stdout.decode("utf-8")), None


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def page_disagreements(kit, folder):
    """What the sheet of folder/input says otherwise than the page's
    documents beside it."""
    doc, error = sheet(kit, os.path.join(folder, "input"))
    if error:
        return [error]
    universe = load(os.path.join(folder, "run.json"))["universe"]
    page_sheet = load(os.path.join(folder, "sheet.json"))
    verdict = load(os.path.join(folder, "verdict.json"))
    multivalued = load(os.path.join(folder, "multivalued.json"))
    fourth = load(os.path.join(folder, "fourth.json"))
    errors = []

    def expect(what, mine, page):
        if mine != page:
            errors.append(f"{what}: {mine!r}, the page {page!r}")

    def names(columns):
        return [universe[c] for c in columns]

    expect("universe", doc["universe"], universe)
    if verdict.get("status") == "complete":
        expect("verdict", doc["verdict"],
               "lossless" if verdict["lossless"] else "lossy")
    # With "->>" the page takes keys and the lower forms under the
    # functional dependencies both kinds imply, in the multivalued part or
    # in the sheet itself.
    relations = (multivalued or {}).get("relations") or page_sheet
    if relations:
        for i, relation in enumerate([relations["whole"]] + relations["components"]):
            form = doc["forms"][i]
            keys = relation["keys"]
            expect(f"forms[{i}].keys", form["keys"],
                   None if keys is None else [names(k) for k in keys])
            for mine, page in (("bcnf", "bcnf"), ("3nf", "thirdNf"), ("2nf", "secondNf")):
                expect(f"forms[{i}].{mine}", form[mine],
                       None if relation[page] is None else relation[page]["holds"])
    if fourth:
        for i, form in enumerate(fourth["fourthNf"]):
            expect(f"forms[{i}].4nf", doc["forms"][i]["4nf"],
                   None if form is None else form["holds"])
    expect("preservation.preserving", doc["preservation"]["preserving"],
           page_sheet["preservation"]["preserving"])
    cover = page_sheet["design"]["cover"]
    if cover is not None:
        expect("cover", doc["cover"],
               [{"lhs": names(d["left"]), "rhs": names(d["right"]), "kind": "fd"}
                for d in cover["minimal"]])
    return errors


def main():
    kit, schema_path = sys.argv[1], sys.argv[2]
    arguments = sys.argv[3:]
    page_folders = []
    while arguments[:1] == ["--page-documents"]:
        root = arguments[1]
        page_folders += sorted(os.path.join(root, name) for name in os.listdir(root))
        arguments = arguments[2:]
    inputs = []
    for given in arguments:
        if os.path.isdir(given):
            inputs += sorted(os.path.join(given, name) for name in os.listdir(given)
                             if name.endswith(".txt"))
        else:
            inputs.append(given)
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    # The validator itself must catch a wrong document.
    caught = []
    validate({"universe": [1], "extra": 0}, schema, schema, "$", caught)
    if len(caught) < 3:
        print("the validator let a wrong document pass:", caught)
        return 1
    failed = 0
    for path in inputs:
        document, error = sheet(kit, path)
        errors = [error] if error else []
        if document is not None:
            validate(document, schema, schema, "$", errors)
        for e in errors:
            print(f"{path}: {e}")
        failed += bool(errors)
    print(f"{len(inputs) - failed} of {len(inputs)} documents valid")
    disagreeing = 0
    for folder in page_folders:
        errors = page_disagreements(kit, folder)
        for e in errors:
            print(f"{folder}: {e}")
        disagreeing += bool(errors)
    print(f"{len(page_folders) - disagreeing} of {len(page_folders)} sheets agree with the page")
    return 1 if failed or disagreeing or not inputs else 0


if __name__ == "__main__":
    sys.exit(main())
