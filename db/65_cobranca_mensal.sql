-- The monthly billing of customers, the financial cards and the collection
-- bordereaux under several workstations and companies.

-- 1. What the monthly billing writes is set per company: the invoice's
-- fiscal transaction, CFOP (of the monthly invoice and of the service
-- order's), ISS rate, service, message and carrier, the slip setup whose
-- slips the run draws, the daily late interest printed on the billing slips
-- (percent of the amount) and the service order's service type, object and
-- technician. Every company that exists takes the values the billing always
-- used; a company created later takes them as defaults.
ALTER TABLE EMPRESA ADD COBRANCA_TRANSACAO INTEGER DEFAULT 1;
ALTER TABLE EMPRESA ADD COBRANCA_CFOP INTEGER DEFAULT 5949;
ALTER TABLE EMPRESA ADD COBRANCA_CFOP_OS INTEGER DEFAULT 5933;
ALTER TABLE EMPRESA ADD COBRANCA_ISS NUMERIC(18,6) DEFAULT 5;
ALTER TABLE EMPRESA ADD COBRANCA_SERVICO INTEGER DEFAULT 1;
ALTER TABLE EMPRESA ADD COBRANCA_MENSAGEM INTEGER DEFAULT 1;
ALTER TABLE EMPRESA ADD COBRANCA_TRANSPORTADOR INTEGER DEFAULT 1;
ALTER TABLE EMPRESA ADD COBRANCA_CODIGO_BOLETO INTEGER DEFAULT 3;
ALTER TABLE EMPRESA ADD COBRANCA_JURO_DIARIO NUMERIC(18,6) DEFAULT 0.23;
ALTER TABLE EMPRESA ADD COBRANCA_OS_ATENDIMENTO INTEGER DEFAULT 1;
ALTER TABLE EMPRESA ADD COBRANCA_OS_OBJETO INTEGER DEFAULT 1;
ALTER TABLE EMPRESA ADD COBRANCA_OS_TECNICO INTEGER DEFAULT 1;

UPDATE EMPRESA SET COBRANCA_TRANSACAO = 1, COBRANCA_CFOP = 5949, COBRANCA_CFOP_OS = 5933, COBRANCA_ISS = 5,
    COBRANCA_SERVICO = 1, COBRANCA_MENSAGEM = 1, COBRANCA_TRANSPORTADOR = 1, COBRANCA_CODIGO_BOLETO = 3,
    COBRANCA_JURO_DIARIO = 0.23, COBRANCA_OS_ATENDIMENTO = 1, COBRANCA_OS_OBJETO = 1, COBRANCA_OS_TECNICO = 1;

-- 2. What the billing of one month wrote for a customer of a company: the
-- title ("F"), the invoice ("N") or the service order ("O") and the number
-- of the row written. The key keeps a customer from being billed twice for
-- one month, also by two workstations at once.
CREATE TABLE COBRANCA_MENSAL (
    EMPRESA                         INTEGER NOT NULL,
    CLIENTE                         INTEGER NOT NULL,
    COMPETENCIA                     DATE NOT NULL,
    ETAPA                           CHAR(1) NOT NULL,
    DOCUMENTO                       INTEGER NOT NULL,
    LCTO_USUARIO                    VARCHAR(30),
    LCTO_TERMINAL                   VARCHAR(30),
    LCTO_DATA                       DATE,
    LCTO_HORA                       TIME,
    CONSTRAINT PK_COBRANCA_MENSAL PRIMARY KEY (EMPRESA, CLIENTE, COMPETENCIA, ETAPA)
);

-- 3. The customers with billing terms of a company, and the instalments of
-- one emission date.
CREATE INDEX IDX_CLIENTE_COBRANCA ON CLIENTE (EMPRESA, COBRANCA);
CREATE INDEX IDX_RECEBER_EMISSAO ON RECEBER (EMPRESA, EMISSAO);

-- 4. Card numbers come from GEN_FICHA, one sequence over every company, so
-- two workstations creating a card at once get two numbers; it starts at
-- the highest number kept. A card's entries and a bordereau's items are
-- read by the card and by the bordereau, the instalments by their
-- bordereau.
CREATE GENERATOR GEN_FICHA;

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE MAIOR BIGINT;
    DECLARE ATUAL BIGINT;
BEGIN
    SELECT COALESCE(MAX(FICHA), 0) FROM FICHA INTO :MAIOR;
    ATUAL = GEN_ID(GEN_FICHA, 0);
    IF (MAIOR > ATUAL) THEN
        ATUAL = GEN_ID(GEN_FICHA, MAIOR - ATUAL);
END^
SET TERM ; ^

CREATE INDEX IDX_FICHA_ITEM_FICHA ON FICHA_ITEM (FICHA);
CREATE INDEX IDX_RECEBER_PARCELA_BORDERO ON RECEBER_PARCELA (BORDERO);
