#!/usr/bin/env python3
"""Writes the bundled sample project samples/shop: a small shop database
(customers, orders, order details, products) as an SQLite file in the project
folder, an empty page sub-version store, and the project file that describes
the four tables over one SQLite connection.

The project file written here is a seed. The project tests open the sample,
save it and compare the saved text with it; run them once with
QUARNELLE_UPDATE_GOLDEN=1 after running this script, so that the file holds
the program's own form (every default filled in) and an unchanged save
writes it byte for byte.

Usage: scripts/gen/shop_sample.py [<project folder>]
"""
import os
import sqlite3
import sys
from xml.sax.saxutils import escape

CUSTOMERS = [
    (1, "Alfreds Futterkiste", "Maria Anders", "Berlin", "Germany"),
    (2, "Bottom-Dollar Markets", "Elizabeth Lincoln", "Tsawassen", "Canada"),
    (3, "Comércio Mineiro", "Pedro Afonso", "São Paulo", "Brazil"),
    (4, "Du monde entier", "Janine Labrune", "Nantes", "France"),
    (5, "Eastern Connection", "Ann Devon", "London", "UK"),
]
PRODUCTS = [
    (1, "Chai", 18.00, 39),
    (2, "Chang", 19.00, 17),
    (3, "Aniseed Syrup", 10.00, 13),
    (4, "Tofu", 23.25, 35),
    (5, "Ikura", 31.00, 31),
]
ORDERS = [
    (1, 1, "2026-01-05", "Berlin"),
    (2, 3, "2026-01-07", "São Paulo"),
    (3, 4, "2026-02-11", "Nantes"),
    (4, 5, "2026-02-12", "London"),
]
DETAILS = [
    (1, 1, 1, 18.00, 2),
    (2, 1, 4, 23.25, 1),
    (3, 2, 2, 19.00, 5),
    (4, 3, 5, 31.00, 3),
    (5, 4, 3, 10.00, 10),
    (6, 4, 1, 18.00, 1),
]

# Field types are the ADO numbers the project file uses: 3 integer, 5 double,
# 135 date and time, 200 text.
TABLES = [
    ("customers", [("CustomerID", 3, True), ("CompanyName", 200, False), ("ContactName", 200, False),
                   ("City", 200, False), ("Country", 200, False)], []),
    ("products", [("ProductID", 3, True), ("ProductName", 200, False), ("UnitPrice", 5, False),
                  ("UnitsInStock", 3, False)], []),
    ("orders", [("OrderID", 3, True), ("CustomerID", 3, False), ("OrderDate", 135, False),
                ("ShipCity", 200, False)], [("customers", ["CustomerID"], ["CustomerID"])]),
    ("order_details", [("DetailID", 3, True), ("OrderID", 3, False), ("ProductID", 3, False),
                       ("UnitPrice", 5, False), ("Quantity", 3, False)],
     [("orders", ["OrderID"], ["OrderID"]), ("products", ["ProductID"], ["ProductID"])]),
]


def write_database(path):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.executescript("""
        CREATE TABLE customers (CustomerID INTEGER PRIMARY KEY, CompanyName TEXT NOT NULL,
                                ContactName TEXT, City TEXT, Country TEXT);
        CREATE TABLE products (ProductID INTEGER PRIMARY KEY, ProductName TEXT NOT NULL,
                               UnitPrice REAL NOT NULL, UnitsInStock INTEGER NOT NULL);
        CREATE TABLE orders (OrderID INTEGER PRIMARY KEY,
                             CustomerID INTEGER NOT NULL REFERENCES customers(CustomerID),
                             OrderDate TEXT NOT NULL, ShipCity TEXT);
        CREATE TABLE order_details (DetailID INTEGER PRIMARY KEY,
                                    OrderID INTEGER NOT NULL REFERENCES orders(OrderID),
                                    ProductID INTEGER NOT NULL REFERENCES products(ProductID),
                                    UnitPrice REAL NOT NULL, Quantity INTEGER NOT NULL);
    """)
    db.executemany("INSERT INTO customers VALUES (?, ?, ?, ?, ?)", CUSTOMERS)
    db.executemany("INSERT INTO products VALUES (?, ?, ?, ?)", PRODUCTS)
    db.executemany("INSERT INTO orders VALUES (?, ?, ?, ?)", ORDERS)
    db.executemany("INSERT INTO order_details VALUES (?, ?, ?, ?, ?)", DETAILS)
    db.commit()
    db.close()


def write_page_store(path):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.executescript("""
        CREATE TABLE pages (id INTEGER PRIMARY KEY, tableName TEXT NOT NULL, pageType TEXT NOT NULL,
                            revision INTEGER NOT NULL, content BLOB);
    """)
    db.commit()
    db.close()


def element(indent, name, text=None):
    pad = "\t" * indent
    if text is None or text == "":
        return f"{pad}<{name} />\n"
    return f"{pad}<{name}>{escape(str(text))}</{name}>\n"


def list_element(indent, name, items):
    pad = "\t" * indent
    if not items:
        return f"{pad}<{name} />\n"
    return f"{pad}<{name}>\n" + "".join(items) + f"{pad}</{name}>\n"


def project_text():
    out = ['<?xml version="1.0"?>\n', '<project app="Quarnelle" version="10.3" build="33793">\n']
    out.append(element(1, "m_strDefaultConnID", "conn1"))
    out.append(element(1, "m_strDefaultLanguage", "English"))
    out.append("\t<m_arrLanguages>\n" + element(2, "v", "English") + "\t</m_arrLanguages>\n")
    out.append(element(1, "m_strCharset", "utf-8"))
    out.append(element(1, "m_nCodepage", "65001"))
    out.append("\t<m_arrConnections>\n\t\t<v>\n")
    out.append(element(3, "m_strID", "conn1"))
    out.append(element(3, "m_strName", "shop"))
    out.append(element(3, "m_strConnectionString", "sqlite;shop.sqlite"))
    out.append(element(3, "m_cLeftWrap", '"'))
    out.append(element(3, "m_cRightWrap", '"'))
    out.append("\t\t\t<dbtables>\n")
    for name, _, _ in TABLES:
        out.append("\t\t\t\t<v>\n" + element(5, "name", name) + "\t\t\t\t</v>\n")
    out.append("\t\t\t</dbtables>\n\t\t</v>\n\t</m_arrConnections>\n")
    out.append("\t<tables>\n")
    for name, fields, masters in TABLES:
        out.append("\t\t<v>\n")
        out.append(element(3, "m_strDataSourceTable", name))
        out.append(element(3, "m_strShortTableName", name))
        out.append(element(3, "m_strConnectionID", "conn1"))
        out.append(element(3, "m_strOriginalTable", name))
        out.append(element(3, "m_nType", 0))
        columns = ", ".join(f'"{f[0]}"' for f in fields)
        out.append(element(3, "m_strSQL", f'select {columns} from "{name}"'))
        details = [t for t, _, ms in TABLES if any(m[0] == name for m in ms)]
        out.append(list_element(3, "m_arrDetailTables", [element(4, "v", d) for d in details]))
        relations = []
        for master, master_keys, detail_keys in masters:
            relations.append("\t\t\t\t<v>\n" + element(5, "m_strMasterTable", master) +
                             list_element(5, "m_arrMasterKeys", [element(6, "v", k) for k in master_keys]) +
                             list_element(5, "m_arrDetailKeys", [element(6, "v", k) for k in detail_keys]) +
                             "\t\t\t\t</v>\n")
        out.append(list_element(3, "m_arrMasterTables", relations))
        out.append("\t\t\t<m_arrFieldObj>\n")
        for field, data_type, auto_inc in fields:
            out.append("\t\t\t\t<v>\n" + element(5, "m_strName", field) + element(5, "m_strField", field))
            out.append(element(5, "m_nDataType", data_type) + element(5, "m_bAutoInc", 1 if auto_inc else 0))
            out.append("\t\t\t\t</v>\n")
        out.append("\t\t\t</m_arrFieldObj>\n\t\t</v>\n")
    out.append("\t</tables>\n</project>\n")
    return "".join(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "samples", "shop")
    os.makedirs(os.path.join(folder, "subversion"), exist_ok=True)
    write_database(os.path.join(folder, "shop.sqlite"))
    write_page_store(os.path.join(folder, "subversion", "PAGES.sqlite"))
    with open(os.path.join(folder, "shop.zavk"), "w", encoding="utf-8", newline="\n") as f:
        f.write(project_text())


if __name__ == "__main__":
    main()
