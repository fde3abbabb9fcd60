SELECT c.name, o.total FROM customers c FULL JOIN orders o ON (c.id = o.customer_id)
