-- The order consults: orders of a company by document situation and issue
-- date, and the order a salesperson numbered on the road.
CREATE INDEX IDX_PEDIDO_SITDOC_EMISSAO ON PEDIDO (EMPRESA, SITUACAO_DOCUMENTO, EMISSAO);
CREATE INDEX IDX_PEDIDO_VENDEDOR_NUMERO ON PEDIDO (EMPRESA, PEDIDO_VENDEDOR);
