SELECT s.customer_id, s.spent FROM (SELECT customer_id, SUM(total) AS spent FROM orders GROUP BY customer_id) s WHERE s.spent > 50
