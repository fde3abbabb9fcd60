SELECT c.name, c.city FROM customers c WHERE c.country = 'UK'
