SELECT customer_id, status, AVG(total) FROM orders GROUP BY customer_id, status ORDER BY customer_id
