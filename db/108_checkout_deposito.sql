-- The command-card lookup of the counter finds a company's pre-sale order
-- by its card number.
CREATE INDEX IDX_PEDIDO_FICHA ON PEDIDO (EMPRESA, FICHA);
