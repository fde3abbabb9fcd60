SELECT name FROM products WHERE ((price > 10))
