"""Stable, readable JSON for generated files: one key per line, short lists of numbers inline."""
import json


def _inline(value):
    """Lists of numbers, and short lists of other plain values, stay on one line."""
    if not isinstance(value, list):
        return False
    if all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value):
        return True
    return all(v is None or isinstance(v, (str, bool)) for v in value) and len(json.dumps(value)) <= 100 or \
        all(v is None for v in value)


def number(value):
    if isinstance(value, float):
        text = f"{value:.4f}".rstrip("0").rstrip(".")
        return "0" if text in ("-0", "") else text
    return json.dumps(value)


def dumps(value, indent=0):
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        flat = all(v is None or isinstance(v, (str, bool, int, float)) for v in value.values())
        if flat and len(value) <= 3 and len(json.dumps(value, ensure_ascii=False)) <= 100:
            return "{" + ", ".join(f"{json.dumps(k, ensure_ascii=False)}: {dumps(v)}" for k, v in value.items()) + "}"
        entries = [f"{inner}{json.dumps(k, ensure_ascii=False)}: {dumps(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(entries) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if _inline(value):
            return "[" + ", ".join(number(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else
                                   json.dumps(v, ensure_ascii=False) for v in value) + "]"
        if all(_inline(v) for v in value) or all(v is None for v in value):
            rows = [dumps(v, indent + 1) for v in value]
            return "[" + ", ".join(rows) + "]"
        return "[\n" + ",\n".join(inner + dumps(v, indent + 1) for v in value) + "\n" + pad + "]"
    if isinstance(value, float):
        return number(value)
    return json.dumps(value, ensure_ascii=False)


def document(value):
    return dumps(value) + "\n"
