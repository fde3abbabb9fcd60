SELECT c.name, o.total FROM customers c INNER JOIN orders o ON c.id = o.customer_id
