SELECT name, price FROM products WHERE (category = 'tools' OR category = 'garden') AND ((price < 50))
