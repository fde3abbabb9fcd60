SELECT * FROM suppliers
