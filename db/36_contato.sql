-- Indexes of the customer follow-up runs: the approved orders of a period
-- (purchase interval), the orders of a customer and the purchases of a
-- supplier by number (the defaults taken from the latest document).
CREATE INDEX IDX_PEDIDO_SITUACAO_EMISSAO ON PEDIDO (EMPRESA, SITUACAO, EMISSAO);
CREATE INDEX IDX_PEDIDO_CLIENTE_NUMERO ON PEDIDO (EMPRESA, CLIENTE, PEDIDO);
CREATE INDEX IDX_COMPRA_FORNECEDOR_NUMERO ON COMPRA (EMPRESA, FORNECEDOR, COMPRA);
