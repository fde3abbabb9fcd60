SELECT c.*, o.total FROM customers c, orders o WHERE c.id = o.customer_id
