-- Purchase orders: what reads an order's payable, quotations, inbound
-- invoices and task by the order number finds them through an index.

CREATE INDEX IDX_PAGAR_DA_COMPRA ON PAGAR (EMPRESA, COMPRA);

CREATE INDEX IDX_COTACAO_DA_COMPRA ON COTACAO (EMPRESA, COMPRA);

CREATE INDEX IDX_NF_ENTRADA_DA_COMPRA ON NF_ENTRADA (EMPRESA, COMPRA);

CREATE INDEX IDX_TAREFA_DA_COMPRA ON TAREFA (OC);
