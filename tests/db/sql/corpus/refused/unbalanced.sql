SELECT (name FROM customers
