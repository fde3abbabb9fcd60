SELECT name FROM products WHERE category = 'tools' OR price < 5 AND discontinued = 0
