-- Inbound invoices. The accounting value is money: the column held whole
-- units only and cut the cents of every value written into it.
ALTER TABLE NF_ENTRADA ALTER COLUMN VALOR_CONTABIL TYPE NUMERIC(15,2);

-- "S" once the invoice's quantities went into stock: its approval moves the
-- stock once, and its return or removal takes out only what went in.
ALTER TABLE NF_ENTRADA ADD ESTOQUE_LANCADO CHAR(1) DEFAULT 'N';
UPDATE NF_ENTRADA SET ESTOQUE_LANCADO = 'N' WHERE ESTOQUE_LANCADO IS NULL;

-- a supplier's invoice is found by its number, and an NF-e by its key
CREATE INDEX IDX_NF_ENTRADA_FORNECEDOR_NF ON NF_ENTRADA (EMPRESA, FORNECEDOR, NF);
CREATE INDEX IDX_NF_ENTRADA_CHAVE ON NF_ENTRADA (EMPRESA, CHAVE);
