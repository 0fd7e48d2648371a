#!/usr/bin/env python3
"""A fake CT-e tax authority for tests (layout 4.00): SOAP 1.2 over HTTPS on
127.0.0.1, on the NF-e fake authority's checks (fake_authority.py: the
client certificate of the test CA, xmllint against the official schemas,
xmlsec1 --verify of each signature).

The synchronous reception (CTeRecepcaoSincV4) takes the CT-e compressed
(gzip, base64), checks it against cte_v4.00.xsd and its road modal against
cteModalRodoviario_v4.00.xsd, verifies the signature of infCte and answers
retCTe by scenario:

  autoriza     100 with the protocol (protCTe) of the CT-e
  processando  the first reception of a key answers 105 (in processing) and
               the query by key (CTeConsultaV4) 217 until the key is sent
               again, which authorises it (100)
  denega       301 with the denial protocol
  rejeita      --codigo (539 unless told), without protocol

The query by key answers the protocol the authority keeps for the key (100
or 301), else 217. A message that breaks its schema gets 215, a bad
signature 297, an environment other than --ambiente 252. The port is printed
on the first line of standard output; the server ends when standard input
closes.
"""

import argparse
import base64
import gzip
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_authority as nfe  # noqa: E402

NS = "http://www.portalfiscal.inf.br/cte"

MENSAGENS = {
    100: "Autorizado o uso do CT-e",
    105: "Lote em processamento",
    215: "Rejeicao: Falha no schema XML",
    217: "Rejeicao: CT-e nao consta na base de dados da SEFAZ",
    252: "Rejeicao: Ambiente informado diverge do Ambiente de recebimento",
    297: "Rejeicao: Assinatura difere do calculado",
    301: "Uso Denegado: Irregularidade fiscal do emitente",
    539: "Rejeicao: Duplicidade de CT-e, com diferenca na Chave de Acesso",
}


class AutoridadeCTe(nfe.Autoridade):
    def __init__(self, args):
        super().__init__(args)
        self.recebidos = {}  # chave -> receptions so far
        self.protocolos_cte = {}  # chave -> protCTe kept

    def motivo(self, codigo):
        return MENSAGENS.get(codigo, "Rejeicao: codigo %d do teste" % codigo)

    def assinatura_cte_ok(self, xml):
        with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False, encoding="utf-8") as f:
            f.write(xml)
            nome = f.name
        try:
            r = subprocess.run(["xmlsec1", "--verify", "--trusted-pem", self.args.ca,
                                "--id-attr:Id", "%s:infCte" % NS, nome], capture_output=True, text=True)
            if r.returncode != 0:
                sys.stderr.write("assinatura: %s\n" % r.stderr[-2000:])
            return r.returncode == 0
        finally:
            os.unlink(nome)

    def protocolo_cte(self, chave, codigo, digval):
        with self.trava:
            self.protocolo_n = getattr(self, "protocolo_n", 143260000000000) + 1
            nprot = str(self.protocolo_n)
        inf = ('<infProt><tpAmb>%s</tpAmb><verAplic>FAKE-CTE</verAplic><chCTe>%s</chCTe><dhRecbto>%s</dhRecbto>'
               '<nProt>%s</nProt><digVal>%s</digVal><cStat>%d</cStat><xMotivo>%s</xMotivo></infProt>'
               % (self.args.ambiente, chave, nfe.agora(), nprot, digval, codigo, self.motivo(codigo)))
        return '<protCTe versao="4.00">%s</protCTe>' % inf

    def retorno(self, codigo, cuf, prot=""):
        return ('<retCTe xmlns="%s" versao="4.00"><tpAmb>%s</tpAmb><cUF>%s</cUF><verAplic>FAKE-CTE</verAplic>'
                '<cStat>%d</cStat><xMotivo>%s</xMotivo>%s</retCTe>'
                % (NS, self.args.ambiente, cuf, codigo, self.motivo(codigo), prot))

    def recepcao(self, dados):
        try:
            xml = gzip.decompress(base64.b64decode(dados.strip())).decode("utf-8")
        except Exception:  # noqa: BLE001
            return self.retorno(244, "35")
        cuf = nfe.texto(xml, "cUF") or "35"
        if self.args.cenario == "consumo":
            return self.retorno(656, cuf)
        if not self.esquema_ok(xml, "cte_v4.00.xsd"):
            return self.retorno(215, cuf)
        rodo = re.search(r"<rodo[\s>].*?</rodo>", xml, re.S)
        if rodo:
            modal = rodo.group(0)
            if "xmlns=" not in modal.split(">", 1)[0]:
                modal = modal.replace("<rodo", '<rodo xmlns="%s"' % NS, 1)
            if not self.esquema_ok(modal, "cteModalRodoviario_v4.00.xsd"):
                return self.retorno(215, cuf)
        if not self.assinatura_cte_ok(xml):
            return self.retorno(297, cuf)
        if nfe.texto(xml, "tpAmb") != self.args.ambiente:
            return self.retorno(252, cuf)
        chave = re.search(r'Id="CTe(\d{44})"', xml).group(1)
        digval = nfe.texto(xml, "DigestValue")
        with self.trava:
            self.recebidos[chave] = self.recebidos.get(chave, 0) + 1
            vez = self.recebidos[chave]
        cenario = self.args.cenario
        if cenario == "rejeita":
            return self.retorno(self.args.codigo, cuf)
        if cenario == "processando" and vez == 1:
            return self.retorno(105, cuf)
        codigo = 301 if cenario == "denega" else 100
        prot = self.protocolo_cte(chave, codigo, digval)
        with self.trava:
            self.protocolos_cte[chave] = prot
        return self.retorno(codigo, cuf, prot)

    def consulta(self, xml):
        if not self.esquema_ok(xml, "consSitCTe_v4.00.xsd"):
            codigo, prot = 215, None
        else:
            chave = nfe.texto(xml, "chCTe")
            with self.trava:
                prot = self.protocolos_cte.get(chave)
            codigo = int(nfe.texto(prot, "cStat")) if prot else 217
        return ('<retConsSitCTe xmlns="%s" versao="4.00"><tpAmb>%s</tpAmb><verAplic>FAKE-CTE</verAplic>'
                '<cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>%s</retConsSitCTe>'
                % (NS, self.args.ambiente, codigo, self.motivo(codigo), nfe.texto(xml, "chCTe")[:2] or "35",
                   prot or ""))


class TratadorCTe(nfe.Tratador):
    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length", "0"))
        corpo = self.rfile.read(tamanho).decode("utf-8", "replace")
        autoridade = self.server.autoridade
        if "application/soap+xml" not in self.headers.get("Content-Type", ""):
            self.responder(415, "tipo de conteudo nao aceito")
            return
        m = re.search(r'<cteDadosMsg xmlns="http://www.portalfiscal.inf.br/cte/wsdl/(\w+)">(.*)</cteDadosMsg>',
                      corpo, re.S)
        if not m:
            self.responder(500, self.falha("mensagem desconhecida"))
            return
        servico, dados = m.group(1), m.group(2)
        if servico == "CTeRecepcaoSincV4" and self.path.endswith("CTeRecepcaoSincV4"):
            ret = autoridade.recepcao(dados)
            resultado = "cteRecepcaoSincResult"
        elif servico == "CTeConsultaV4" and self.path.endswith("CTeConsultaV4"):
            ret = autoridade.consulta(dados)
            resultado = "cteConsultaCTResult"
        else:
            self.responder(500, self.falha("servico desconhecido"))
            return
        self.responder(200, '<?xml version="1.0" encoding="utf-8"?><soap:Envelope '
                            'xmlns:soap="http://www.w3.org/2003/05/soap-envelope"><soap:Body>'
                            '<%s xmlns="http://www.portalfiscal.inf.br/cte/wsdl/%s">%s</%s></soap:Body>'
                            '</soap:Envelope>' % (resultado, servico, ret, resultado))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--ca", required=True)
    p.add_argument("--esquemas", required=True)
    p.add_argument("--cenario", default="autoriza",
                   choices=["autoriza", "processando", "denega", "rejeita", "consumo"])
    p.add_argument("--codigo", type=int, default=539)
    p.add_argument("--ambiente", default="2")
    args = p.parse_args()
    # the CT-e package has a folder of its own beside the NF-e schemas
    args.esquemas = os.path.join(args.esquemas, "cte-4.00")
    args.evento = 135
    args.dfe = ""

    nfe.servir(args, TratadorCTe, AutoridadeCTe(args))


if __name__ == "__main__":
    main()
