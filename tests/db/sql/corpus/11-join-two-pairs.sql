SELECT d.quantity, p.name FROM order_details d JOIN products p ON d.product_id = p.product_id AND d.unit_price = p.price
