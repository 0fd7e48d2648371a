-- The manifest's vehicle state and what the manifest keeps of its events.
-- VEICULO.UF: the state where the vehicle is licensed, written as the
-- traction vehicle's UF of the manifest (empty: the issuer's state).
-- MDFE: the cancel and closing events as registered (the authority's
-- procEventoMDFe), the cancel's protocol and justification.
ALTER TABLE VEICULO ADD UF CHAR(2);

ALTER TABLE MDFE ADD PROTOCOLO_CANCELAMENTO VARCHAR(30);
ALTER TABLE MDFE ADD JUSTIFICATIVA_CANCELAMENTO VARCHAR(255);
ALTER TABLE MDFE ADD XML_CANCELAMENTO BLOB SUB_TYPE TEXT;
ALTER TABLE MDFE ADD XML_ENCERRAMENTO BLOB SUB_TYPE TEXT;

-- the address the manifest's QR code points to (empty: the national
-- portal's address of the environment)
ALTER TABLE EMPRESA ADD MDFE_QRCODE VARCHAR(200);
