-- Partners and the chart under several workstations and companies.

-- 1. Supplier codes come from GEN_FORNECEDOR for every insert. Copies that
-- took "the highest code plus one" left codes above the generator: it is
-- raised to the highest code in use (never moved back).
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE MAIOR BIGINT;
    DECLARE ATUAL BIGINT;
BEGIN
    SELECT COALESCE(MAX(FORNECEDOR), 0) FROM FORNECEDOR INTO :MAIOR;
    ATUAL = GEN_ID(GEN_FORNECEDOR, 0);
    IF (MAIOR > ATUAL) THEN
        ATUAL = GEN_ID(GEN_FORNECEDOR, MAIOR - ATUAL);
END^
SET TERM ; ^

-- 2. An account code is unique within a company. Codes that a company
-- already holds twice are kept apart before the key is made: the account
-- with the lowest access code keeps the code, every other one gets
-- "<code>#<access code>" (so it still sorts beside the original, and every
-- posting, partner and parameter that names it by its access code still
-- does). Each renamed account is listed in PLANO_CONTAS_DUPLICADA for the
-- accountant to merge or correct.
CREATE TABLE PLANO_CONTAS_DUPLICADA (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    CONTA_ANTERIOR                  VARCHAR(40) NOT NULL,
    CONTA_NOVA                      VARCHAR(40) NOT NULL,
    DESCRICAO                       VARCHAR(100),
    CORRIGIDA_EM                    TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    CONSTRAINT PK_PLANO_CONTAS_DUPLICADA PRIMARY KEY (EMPRESA, CODIGO)
);

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE EMPRESA SMALLINT;
    DECLARE CODIGO INTEGER;
    DECLARE CONTA VARCHAR(40);
    DECLARE DESCRICAO VARCHAR(100);
    DECLARE SUFIXO VARCHAR(12);
    DECLARE NOVA VARCHAR(40);
BEGIN
    FOR SELECT P.EMPRESA, P.CODIGO, P.CONTA, P.DESCRICAO FROM PLANO_CONTAS P
        WHERE EXISTS (SELECT 1 FROM PLANO_CONTAS O WHERE O.EMPRESA = P.EMPRESA AND O.CONTA = P.CONTA
                      AND O.CODIGO < P.CODIGO)
        ORDER BY P.EMPRESA, P.CODIGO
        INTO :EMPRESA, :CODIGO, :CONTA, :DESCRICAO
    DO BEGIN
        SUFIXO = '#' || CODIGO;
        NOVA = LEFT(TRIM(CONTA), 40 - CHAR_LENGTH(SUFIXO)) || SUFIXO;
        INSERT INTO PLANO_CONTAS_DUPLICADA (EMPRESA, CODIGO, CONTA_ANTERIOR, CONTA_NOVA, DESCRICAO)
            VALUES (:EMPRESA, :CODIGO, :CONTA, :NOVA, :DESCRICAO);
        UPDATE PLANO_CONTAS SET CONTA = :NOVA WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO;
    END
END^
SET TERM ; ^

CREATE UNIQUE INDEX UNQ_PLANO_CONTAS_CONTA ON PLANO_CONTAS (EMPRESA, CONTA);

-- 3. CPF and CNPJ of customers, suppliers and carriers in their one stored
-- form, punctuated ("999.999.999-99", "99.999.999/9999-99", the letters of
-- an alphanumeric CNPJ in capitals). A value that is no whole document
-- (empty, a placeholder, a number short of digits) is left as it is.
SET TERM ^ ;
CREATE FUNCTION FN_T47_CPF (DOCUMENTO VARCHAR(30)) RETURNS VARCHAR(30) AS
    DECLARE S VARCHAR(30);
BEGIN
    S = REPLACE(REPLACE(REPLACE(REPLACE(TRIM(DOCUMENTO), '.', ''), '/', ''), '-', ''), ' ', '');
    IF (S SIMILAR TO '[0-9]{11}') THEN
        RETURN SUBSTRING(S FROM 1 FOR 3) || '.' || SUBSTRING(S FROM 4 FOR 3) || '.' || SUBSTRING(S FROM 7 FOR 3)
            || '-' || SUBSTRING(S FROM 10 FOR 2);
    RETURN DOCUMENTO;
END^

CREATE FUNCTION FN_T47_CNPJ (DOCUMENTO VARCHAR(30)) RETURNS VARCHAR(30) AS
    DECLARE S VARCHAR(30);
BEGIN
    S = UPPER(REPLACE(REPLACE(REPLACE(REPLACE(TRIM(DOCUMENTO), '.', ''), '/', ''), '-', ''), ' ', ''));
    IF (S SIMILAR TO '[0-9A-Z]{12}[0-9]{2}') THEN
        RETURN SUBSTRING(S FROM 1 FOR 2) || '.' || SUBSTRING(S FROM 3 FOR 3) || '.' || SUBSTRING(S FROM 6 FOR 3)
            || '/' || SUBSTRING(S FROM 9 FOR 4) || '-' || SUBSTRING(S FROM 13 FOR 2);
    RETURN DOCUMENTO;
END^
SET TERM ; ^

UPDATE CLIENTE SET CPF = FN_T47_CPF(CPF) WHERE CPF IS DISTINCT FROM FN_T47_CPF(CPF);
UPDATE CLIENTE SET CNPJ = FN_T47_CNPJ(CNPJ) WHERE CNPJ IS DISTINCT FROM FN_T47_CNPJ(CNPJ);
UPDATE FORNECEDOR SET CPF = FN_T47_CPF(CPF) WHERE CPF IS DISTINCT FROM FN_T47_CPF(CPF);
UPDATE FORNECEDOR SET CNPJ = FN_T47_CNPJ(CNPJ) WHERE CNPJ IS DISTINCT FROM FN_T47_CNPJ(CNPJ);
UPDATE TRANSPORTADOR SET CPF = FN_T47_CPF(CPF) WHERE CPF IS DISTINCT FROM FN_T47_CPF(CPF);
UPDATE TRANSPORTADOR SET CNPJ = FN_T47_CNPJ(CNPJ) WHERE CNPJ IS DISTINCT FROM FN_T47_CNPJ(CNPJ);

DROP FUNCTION FN_T47_CPF;
DROP FUNCTION FN_T47_CNPJ;

-- 4. A supplier is shared by every company, its account is not: each
-- company keeps the account of the supplier in its own chart. The account
-- a supplier row names today is the one of the company that created it.
CREATE TABLE FORNECEDOR_CONTA (
    EMPRESA                         SMALLINT NOT NULL,
    FORNECEDOR                      INTEGER NOT NULL,
    PLANO_CONTAS                    INTEGER NOT NULL,
    CONSTRAINT PK_FORNECEDOR_CONTA PRIMARY KEY (EMPRESA, FORNECEDOR)
);

INSERT INTO FORNECEDOR_CONTA (EMPRESA, FORNECEDOR, PLANO_CONTAS)
    SELECT F.EMPRESA, F.FORNECEDOR, F.PLANO_CONTAS FROM FORNECEDOR F
    WHERE F.PLANO_CONTAS IS NOT NULL
      AND EXISTS (SELECT 1 FROM PLANO_CONTAS P WHERE P.EMPRESA = F.EMPRESA AND P.CODIGO = F.PLANO_CONTAS);
