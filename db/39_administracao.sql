-- The certificates of a company by expiry date: the certificate search,
-- the expiry report and the renewal notices each read one period of them.
CREATE INDEX IDX_CERTIFICADO_VENCIMENTO ON CERTIFICADO (EMPRESA, VENCIMENTO);
