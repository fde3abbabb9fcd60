SELECT p.* FROM products p
