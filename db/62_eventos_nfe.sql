-- Events of the NF-e (cancellation and correction letters), the voiding of
-- a number, and the documents the national environment addresses to the
-- company.

-- 1. Every event the authority registered for an invoice, outbound (ORIGEM
-- 'S', NF_SAIDA) or own-issued inbound ('E', NF_ENTRADA): its type
-- (110111 cancellation, 110110 correction letter), its sequence, the
-- protocol and the processed event document (procEventoNFe) as the
-- authority answered it. The invoice row keeps the last one of each type in
-- its own columns (XMLCANC/NFEPROTOCOLOCANC, XMLCCE/NFEPROTOCOLOCCE); each
-- correction letter stays here under its sequence.
CREATE TABLE NFE_EVENTO (
    EMPRESA                         INTEGER NOT NULL,
    ORIGEM                          CHAR(1) NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    TIPO                            CHAR(6) NOT NULL,
    SEQUENCIA                       INTEGER NOT NULL,
    CHAVE                           VARCHAR(44) NOT NULL,
    PROTOCOLO                       VARCHAR(20),
    REGISTRO                        VARCHAR(30),
    TEXTO                           BLOB SUB_TYPE TEXT,
    XML                             BLOB SUB_TYPE TEXT NOT NULL,
    LACTO_USUARIO                   VARCHAR(30),
    LACTO_TERMINAL                  VARCHAR(30),
    LACTO_DATA                      TIMESTAMP,
    CONSTRAINT PK_NFE_EVENTO PRIMARY KEY (EMPRESA, ORIGEM, NUMERO, TIPO, SEQUENCIA),
    CONSTRAINT CK_NFE_EVENTO_ORIGEM CHECK (ORIGEM IN ('S', 'E'))
);

-- 2. The voiding of an outbound invoice's number keeps its own document and
-- protocol: the invoice's XML (its signed document, or an authorisation) is
-- never replaced by it.
ALTER TABLE NF_SAIDA ADD XMLINUT BLOB SUB_TYPE TEXT;
ALTER TABLE NF_SAIDA ADD NFEPROTOCOLOINUT VARCHAR(20);

-- 3. The documents addressed to the company (DF-e), each kept once by its
-- sequence number (NSU) in the environment it came from, and the last NSU
-- received, from which the next query goes on.
CREATE TABLE NFE_DFE (
    EMPRESA                         INTEGER NOT NULL,
    AMBIENTE                        SMALLINT NOT NULL,
    NSU                             CHAR(15) NOT NULL,
    ESQUEMA                         VARCHAR(35) NOT NULL,
    CHAVE                           VARCHAR(44),
    XML                             BLOB SUB_TYPE TEXT NOT NULL,
    RECEBIDO                        TIMESTAMP NOT NULL,
    CONSTRAINT PK_NFE_DFE PRIMARY KEY (EMPRESA, AMBIENTE, NSU)
);

CREATE TABLE NFE_DFE_NSU (
    EMPRESA                         INTEGER NOT NULL,
    AMBIENTE                        SMALLINT NOT NULL,
    ULTIMO_NSU                      CHAR(15) NOT NULL,
    MAIOR_NSU                       CHAR(15),
    CONSULTA                        TIMESTAMP,
    CONSTRAINT PK_NFE_DFE_NSU PRIMARY KEY (EMPRESA, AMBIENTE)
);
