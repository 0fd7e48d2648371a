"""The MDF-e services of the fake authority (fake_authority.py): the
synchronous reception MDFeRecepcaoSinc (the manifest gzip-compressed in
base64), the query by key MDFeConsulta and the events MDFeRecepcaoEvento
(cancel 110111, closing 110112), layout 3.00.

Each message is checked against the official schemas of the folder
mdfe-3.00a beside the NF-e's (the road modal and each event's detail
against their own) and each signature with xmlsec1 --verify. Scenarios as
the NF-e's: autoriza (100, events 135), rejeita (--codigo), consumo (656).
"""

import base64
import gzip
import re

NS = "http://www.portalfiscal.inf.br/mdfe"

MENSAGENS = {
    100: "Autorizado o uso do MDF-e",
    101: "Cancelamento de MDF-e homologado",
    132: "Encerramento de MDF-e homologado",
    135: "Evento registrado e vinculado a MDF-e",
    215: "Rejeicao: Falha no schema XML",
    217: "Rejeicao: MDF-e nao consta na base de dados da SEFAZ",
    252: "Rejeicao: Ambiente informado diverge do Ambiente de recebimento",
    297: "Rejeicao: Assinatura difere do calculado",
    656: "Rejeicao: Consumo Indevido",
}


def com_namespace(trecho, nome):
    """an element cut out of its document, with the MDF-e namespace declared on it"""
    return re.sub(r"^<%s(?=[\s>])" % nome, '<%s xmlns="%s"' % (nome, NS), trecho, count=1)


class ServicosMDFe:
    def __init__(self, autoridade):
        self.a = autoridade
        self.autorizados = {}  # chave -> protMDFe
        self.eventos = {}      # chave -> [tpEvento]

    def motivo(self, codigo):
        return MENSAGENS.get(codigo, self.a.motivo(codigo))

    def esquema(self, xml, arquivo):
        return self.a.esquema_ok(xml, "mdfe-3.00a/" + arquivo)

    def assinatura(self, xml, raiz, alvo):
        return self.a.verificar_assinatura(xml, raiz, NS, alvo)

    def falha(self, xml, arquivo, raiz, alvo, extras=()):
        if self.a.args.cenario == "consumo":
            return 656
        if not self.esquema(xml, arquivo):
            return 215
        for trecho, esquema in extras:
            if not trecho or not self.esquema(trecho, esquema):
                return 215
        if not self.assinatura(xml, raiz, alvo):
            return 297
        if self.a.texto(xml, "tpAmb") != self.a.args.ambiente:
            return 252
        return None

    def recepcao(self, dados):
        try:
            xml = gzip.decompress(base64.b64decode(dados.strip())).decode("utf-8")
        except Exception:
            xml = ""
        rodo = re.search(r"<rodo[\s>].*?</rodo>", xml, re.S)
        codigo = self.falha(xml, "mdfe_v3.00.xsd", "MDFe", "infMDFe",
                            [(com_namespace(rodo.group(0), "rodo") if rodo else "",
                              "mdfeModalRodoviario_v3.00.xsd")])
        m = re.search(r'Id="MDFe(\d{44})"', xml)
        chave = m.group(1) if m else ""
        cab = ('<retMDFe xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><cUF>%s</cUF><verAplic>FAKE-1.0</verAplic>'
               % (NS, self.a.args.ambiente, chave[:2] or "43"))
        if codigo is not None:
            return cab + "<cStat>%d</cStat><xMotivo>%s</xMotivo></retMDFe>" % (codigo, self.motivo(codigo))
        resultado = self.a.args.codigo if self.a.args.cenario == "rejeita" else 100
        nprot = self.a.novo_protocolo()
        inf = ('<infProt><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic><chMDFe>%s</chMDFe><dhRecbto>%s</dhRecbto>'
               % (self.a.args.ambiente, chave, self.a.agora()))
        if resultado in (100, 301, 302):
            inf += "<nProt>%s</nProt><digVal>%s</digVal>" % (nprot, self.a.texto(xml, "DigestValue"))
        inf += "<cStat>%d</cStat><xMotivo>%s</xMotivo></infProt>" % (resultado, self.motivo(resultado))
        prot = '<protMDFe versao="3.00">%s</protMDFe>' % inf
        if resultado == 100:
            self.autorizados[chave] = prot
        return cab + "<cStat>%d</cStat><xMotivo>%s</xMotivo>%s</retMDFe>" % (
            resultado, self.motivo(resultado), prot)

    def consulta(self, xml):
        codigo = None
        if self.a.args.cenario == "consumo":
            codigo = 656
        elif not self.esquema(xml, "consSitMDFe_v3.00.xsd"):
            codigo = 215
        chave = self.a.texto(xml, "chMDFe")
        prot = self.autorizados.get(chave)
        if codigo is None:
            tipos = self.eventos.get(chave, [])
            codigo = 101 if "110111" in tipos else (132 if "110112" in tipos else (100 if prot else 217))
        corpo = ('<retConsSitMDFe xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic>'
                 '<cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>'
                 % (NS, self.a.args.ambiente, codigo, self.motivo(codigo), chave[:2] or "43"))
        if codigo in (100, 101, 132) and prot:
            corpo += prot
        return corpo + "</retConsSitMDFe>"

    def evento(self, xml):
        tipo = self.a.texto(xml, "tpEvento")
        det = re.search(r"<detEvento[^>]*>(.*?)</detEvento>", xml, re.S)
        conteudo = det.group(1) if det else ""
        esquema = {"110111": ("evCancMDFe", "evCancMDFe_v3.00.xsd"),
                   "110112": ("evEncMDFe", "evEncMDFe_v3.00.xsd")}.get(tipo)
        extras = [(com_namespace(conteudo, esquema[0]) if esquema else "", esquema[1] if esquema else "")]
        codigo = self.falha(xml, "eventoMDFe_v3.00.xsd", "eventoMDFe", "infEvento", extras)
        chave = self.a.texto(xml, "chMDFe")
        if codigo is None and chave not in self.autorizados:
            codigo = 217
        if codigo is None:
            codigo = self.a.args.codigo if self.a.args.cenario == "rejeita" else self.a.args.evento
        inf = ('<infEvento><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic><cOrgao>%s</cOrgao><cStat>%d</cStat>'
               '<xMotivo>%s</xMotivo>' % (self.a.args.ambiente, self.a.texto(xml, "cOrgao") or "43", codigo,
                                          self.motivo(codigo)))
        if codigo in (135, 136):
            self.eventos.setdefault(chave, []).append(tipo)
            inf += ('<chMDFe>%s</chMDFe><tpEvento>%s</tpEvento><xEvento>%s</xEvento><nSeqEvento>%s</nSeqEvento>'
                    '<dhRegEvento>%s</dhRegEvento><nProt>%s</nProt>'
                    % (chave, tipo, "Cancelamento" if tipo == "110111" else "Encerramento",
                       self.a.texto(xml, "nSeqEvento"), self.a.agora(), self.a.novo_protocolo()))
        return '<retEventoMDFe xmlns="%s" versao="3.00">%s</infEvento></retEventoMDFe>' % (NS, inf)


def tratar(servicos, raiz, mensagem):
    """the answer and the WSDL's name of an MDF-e message, or None"""
    if raiz is None:
        return servicos.recepcao(mensagem), "MDFeRecepcaoSinc"
    if raiz == "consSitMDFe":
        return servicos.consulta(mensagem), "MDFeConsulta"
    if raiz == "eventoMDFe":
        return servicos.evento(mensagem), "MDFeRecepcaoEvento"
    return None
