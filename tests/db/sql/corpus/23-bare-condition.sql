SELECT name FROM products WHERE discontinued
