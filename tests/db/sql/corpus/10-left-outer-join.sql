SELECT c.name, o.order_id FROM customers AS c LEFT OUTER JOIN orders AS o ON o.customer_id = c.id
