-- The orders of a shipping list: the list's form, its approval, its cancel
-- tool and its prints find them by company and list number (0 for the
-- orders waiting for a list).
CREATE INDEX IDX_PEDIDO_ROMANEIO ON PEDIDO (EMPRESA, ROMANEIO);
