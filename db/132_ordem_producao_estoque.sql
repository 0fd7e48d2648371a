-- What a production order moved in stock, one row per product and kind,
-- so that the undoing puts back exactly that: its approval ("E" the
-- finished product in, "S" a raw material out, undone by the return) and
-- the conversion of its production ("C" the product made out, "R" the
-- product it became in, undone by the reversion).
CREATE TABLE ORDEM_PRODUCAO_ESTOQUE (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    TIPO                            CHAR(1) NOT NULL,
    PRODUTO                         INTEGER NOT NULL,
    QUANTIDADE                      NUMERIC(18,6) NOT NULL,
    CONSTRAINT PK_ORDEM_PRODUCAO_ESTOQUE PRIMARY KEY (EMPRESA, NUMERO, TIPO, PRODUTO),
    CONSTRAINT CK_ORDEM_PRODUCAO_ESTOQUE_TIPO CHECK (TIPO IN ('E', 'S', 'C', 'R'))
);

-- Production orders and production batches draw their numbers from
-- GEN_PRODUCAO only: the generator starts above every number already used.
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE MAIOR BIGINT;
    DECLARE LOTE BIGINT;
    DECLARE ATUAL BIGINT;
BEGIN
    SELECT COALESCE(MAX(NUMERO), 0) FROM ORDEM_PRODUCAO INTO :MAIOR;
    SELECT COALESCE(MAX(PRODUCAO), 0) FROM PRODUCAO INTO :LOTE;
    IF (LOTE > MAIOR) THEN
        MAIOR = LOTE;
    ATUAL = GEN_ID(GEN_PRODUCAO, 0);
    IF (MAIOR > ATUAL) THEN
        ATUAL = GEN_ID(GEN_PRODUCAO, MAIOR - ATUAL);
END^
SET TERM ; ^

-- the task of a production order (job sheet)
CREATE INDEX IDX_TAREFA_DA_ORDEM_PRODUCAO ON TAREFA (EMPRESA, OP);
