-- What the approval of a production order moved in stock, one row per
-- product and kind ("E" the finished product in, "S" a raw material out),
-- so that the return puts back exactly that.
CREATE TABLE ORDEM_PRODUCAO_ESTOQUE (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    TIPO                            CHAR(1) NOT NULL,
    PRODUTO                         INTEGER NOT NULL,
    QUANTIDADE                      NUMERIC(18,6) NOT NULL,
    CONSTRAINT PK_ORDEM_PRODUCAO_ESTOQUE PRIMARY KEY (EMPRESA, NUMERO, TIPO, PRODUTO),
    CONSTRAINT CK_ORDEM_PRODUCAO_ESTOQUE_TIPO CHECK (TIPO IN ('E', 'S'))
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
