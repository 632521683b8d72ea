"""Runs `felbonto-kit sheet` on every input given and validates each
document against doc/sheet.schema.json.

Usage: sheet_schema_test.py KIT SCHEMA INPUT_OR_FOLDER...

A folder stands for every .txt file in it.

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


def main():
    kit, schema_path = sys.argv[1], sys.argv[2]
    inputs = []
    for given in sys.argv[3:]:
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
        run = subprocess.run([kit, "sheet", path], capture_output=True)
        errors = []
        if run.returncode != 0:
            errors.append(f"exit status {run.returncode}: {run.stderr!r}")
        else:
            document = json.loads(run.stdout.decode("utf-8"))
            validate(document, schema, schema, "$", errors)
        for e in errors:
            print(f"{path}: {e}")
        failed += bool(errors)
    print(f"{len(inputs) - failed} of {len(inputs)} documents valid")
    return 1 if failed or not inputs else 0


if __name__ == "__main__":
    sys.exit(main())
