SELECT COUNT(*) cnt, max(total), Min(placed) AS first_order FROM orders
