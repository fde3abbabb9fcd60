#!/usr/bin/env python3
"""Writes a project file of many tables for the load benchmark: tables of
every kind in turn (database tables, views over them, reports, charts and
dashboards), each with fields and a master link to the first table, and a
few deleted tables with their database structures. The builder's settings
are left out: opening the project fills them in with their records.

Usage: scripts/gen/table_project.py <project file> [<number of tables>]
"""
import sys
from xml.sax.saxutils import escape

FIELDS_PER_TABLE = 12
DELETED_TABLES = 10


def element(indent, name, text=""):
    pad = "\t" * indent
    if text == "":
        return f"{pad}<{name} />\n"
    return f"{pad}<{name}>{escape(text)}</{name}>\n"


def fields(indent, count):
    out = "\t" * indent + "<m_arrFieldObj>\n"
    for f in range(count):
        name = f"field{f}"
        out += "\t" * (indent + 1) + "<v>\n"
        out += element(indent + 2, "m_strName", name) + element(indent + 2, "m_strField", name)
        out += element(indent + 2, "m_nDataType", "3" if f == 0 else "200")
        out += element(indent + 2, "m_bAutoInc", "1" if f == 0 else "0")
        out += "\t" * (indent + 1) + "</v>\n"
    return out + "\t" * indent + "</m_arrFieldObj>\n"


def table(indent, index, kind):
    name = f"table{index}"
    pad = "\t" * indent
    out = pad + "<v>\n"
    out += element(indent + 1, "m_strDataSourceTable", name)
    out += element(indent + 1, "m_strShortTableName", name.upper())
    out += element(indent + 1, "m_strConnectionID", "conn1")
    out += element(indent + 1, "m_nType", str(kind))
    if kind in (1, 2, 3):
        out += element(indent + 1, "m_strOriginalTable", "table0")
    out += element(indent + 1, "m_strSQL", f'select * from "{name}"')
    if index > 0 and kind == 0:
        out += pad + "\t<m_arrMasterTables>\n" + pad + "\t\t<v>\n"
        out += element(indent + 3, "m_strMasterTable", "table0")
        out += pad + "\t\t</v>\n" + pad + "\t</m_arrMasterTables>\n"
    if kind != 4:
        out += fields(indent + 1, FIELDS_PER_TABLE)
    return out + pad + "</v>\n"


def structure(indent, name):
    pad = "\t" * indent
    out = pad + "<v>\n" + element(indent + 1, "schema") + element(indent + 1, "name", name)
    out += element(indent + 1, "type", "0") + pad + "\t<dbfields>\n"
    for f in range(FIELDS_PER_TABLE):
        out += pad + "\t\t<dbfield>\n" + element(indent + 3, "name", f"field{f}")
        out += element(indent + 3, "type", "3" if f == 0 else "200") + pad + "\t\t</dbfield>\n"
    out += pad + "\t</dbfields>\n" + pad + "\t<dbkeys>\n" + element(indent + 2, "dbkey", "field0")
    return out + pad + "\t</dbkeys>\n" + element(indent + 1, "dbfkeys") + element(indent + 1, "pbclean", "0") + pad + "</v>\n"


def project(tables):
    out = '<?xml version="1.0"?>\n<project app="Quarnelle" version="10.3" build="33793">\n'
    out += element(1, "m_strDefaultConnID", "conn1") + element(1, "m_strDefaultLanguage", "English")
    out += "\t<m_arrConnections>\n\t\t<v>\n" + element(3, "m_strID", "conn1")
    out += element(3, "m_strConnectionString", "sqlite;shop.sqlite") + "\t\t</v>\n\t</m_arrConnections>\n"
    out += "\t<tables>\n"
    for t in range(tables):
        out += table(2, t, t % 5)
    out += "\t</tables>\n\t<DeletedTablesInfo>\n\t\t<m_arrDeletedTables>\n"
    for d in range(DELETED_TABLES):
        out += table(3, tables + d, 0)
    out += "\t\t</m_arrDeletedTables>\n\t\t<dbTables>\n"
    for d in range(DELETED_TABLES):
        out += structure(3, f"table{tables + d}")
    return out + "\t\t</dbTables>\n\t</DeletedTablesInfo>\n</project>\n"


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    count = int(sys.argv[2]) if len(sys.argv) == 3 else 200
    with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as f:
        f.write(project(count))


if __name__ == "__main__":
    main()
