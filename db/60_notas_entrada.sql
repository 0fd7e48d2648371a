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

-- The outbound return to the supplier and the outbound transfer made from an
-- inbound invoice (NF_SAIDA.NUMERO): a second confirmation issues no second
-- document.
ALTER TABLE NF_ENTRADA ADD NF_SAIDA_DEVOLUCAO INTEGER;
ALTER TABLE NF_ENTRADA ADD NF_SAIDA_TRANSFERENCIA INTEGER;

-- What the company's transfer invoices carry: transaction, customer (the
-- receiving branch), carrier, ICMS rate code, CFOP, tax situations and
-- rates. Every company there is now starts with the values the transfers
-- always had.
CREATE TABLE PARAMETRO_TRANSFERENCIA (
    EMPRESA                         INTEGER NOT NULL,
    TRANSACAO                       INTEGER NOT NULL,
    CLIENTE                         INTEGER NOT NULL,
    TRANSPORTADOR                   INTEGER NOT NULL,
    ALIQUOTA                        INTEGER NOT NULL,
    CFOP                            INTEGER NOT NULL,
    CST_PIS                         INTEGER NOT NULL,
    CST_COFINS                      INTEGER NOT NULL,
    CST_IPI                         INTEGER NOT NULL,
    ALIQUOTA_ICMS                   NUMERIC(15,4) NOT NULL,
    ALIQUOTA_PIS                    NUMERIC(15,4) NOT NULL,
    ALIQUOTA_COFINS                 NUMERIC(15,4) NOT NULL,
    CONSTRAINT PK_PARAMETRO_TRANSFERENCIA PRIMARY KEY (EMPRESA)
);
INSERT INTO PARAMETRO_TRANSFERENCIA (EMPRESA, TRANSACAO, CLIENTE, TRANSPORTADOR, ALIQUOTA, CFOP, CST_PIS, CST_COFINS,
    CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS)
SELECT EMPRESA, 4, 1, 1, 2, 5152, 1, 1, 99, 17.5, 0.65, 3 FROM EMPRESA;
