-- Received cheques, their deposit lots and the cash-flow statements under
-- several workstations.

-- 1. Cheque codes come from GEN_CHEQUE for every new cheque, and lot
-- numbers, which run over every company, from GEN_LOTE_CHEQUE (two
-- workstations starting a lot at once get two numbers). Generators only move
-- up: each is raised to the highest code already kept.
CREATE GENERATOR GEN_LOTE_CHEQUE;

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE MAIOR BIGINT;
    DECLARE ATUAL BIGINT;
BEGIN
    SELECT COALESCE(MAX(CODIGO), 0) FROM CHEQUE INTO :MAIOR;
    ATUAL = GEN_ID(GEN_CHEQUE, 0);
    IF (MAIOR > ATUAL) THEN
        ATUAL = GEN_ID(GEN_CHEQUE, MAIOR - ATUAL);
    SELECT COALESCE(MAX(LOTE), 0) FROM LOTE_CHEQUE INTO :MAIOR;
    ATUAL = GEN_ID(GEN_LOTE_CHEQUE, 0);
    IF (MAIOR > ATUAL) THEN
        ATUAL = GEN_ID(GEN_LOTE_CHEQUE, MAIOR - ATUAL);
END^
SET TERM ; ^

-- 2. The duplicate check of a received cheque (bank, agency, account and
-- number over every company) and the lookups of a lot's cheques.
CREATE INDEX IDX_CHEQUE_DOCUMENTO ON CHEQUE (BANCO, AGENCIA, CONTA, CHEQUE);
CREATE INDEX IDX_CHEQUE_LOTE ON CHEQUE (EMPRESA, LOTE);
CREATE INDEX IDX_LOTE_CHEQUE_ITEM_CHEQUE ON LOTE_CHEQUE_ITEM (CHEQUE);

-- 3. The lines of a cash-flow statement go with it when it is deleted, so a
-- later statement that takes the freed code starts with no lines. Lines left
-- behind by statements deleted before are removed first.
DELETE FROM DRE_CAIXA_COMANDO L
    WHERE NOT EXISTS (SELECT 1 FROM DRE_CAIXA D WHERE D.EMPRESA = L.EMPRESA AND D.DRE = L.DRE);

ALTER TABLE DRE_CAIXA_COMANDO ADD CONSTRAINT FK_DRE_CAIXA_COMANDO_DRE
    FOREIGN KEY (EMPRESA, DRE) REFERENCES DRE_CAIXA (EMPRESA, DRE) ON DELETE CASCADE;

-- 4. The cash-book total of one account over a period, read once per
-- operand of a statement's formula.
CREATE INDEX IDX_CAIXA_PLANO_DATA ON CAIXA (EMPRESA, PLANO_CONTAS, DATA);
