SELECT c.name, p.name FROM customers c CROSS JOIN products p
