#!/usr/bin/env python3
"""A fake NF-e tax authority for tests: SOAP 1.2 over HTTPS on 127.0.0.1.

It asks every client for a certificate of the test CA, checks each message
it receives against the official schemas (the xmllint command) and each
signed part of it (xmlsec1 --verify), and answers by scenario:

  autoriza     status 107; a batch is received (103), its first receipt
               query answers 105 and the next 104 with the NF-e's protocol
               100; events 135, voiding 102, distribution 138/137
  duplicidade  as autoriza, but the NF-e's protocol answer is 204: the
               authority holds it as authorised by an earlier submission,
               which the query by key (consSitNFe) answers with its 100
  rejeita      as autoriza, but the NF-e, the event or the voiding is
               rejected with --codigo (539 unless told); 301 and 302 deny
               the NF-e's use, with their protocol
  consumo      every service answers 656 (too many requests)
  queda        every connection is dropped after the request was read
  lento        every answer waits 5 s (past the client's time limit)

--evento names the code of a registered event (135, or 136/155 for one
registered late); each registered event is kept and the query by key
answers it (procEventoNFe), with 101 once the NF-e is cancelled. --dfe
scripts the distribution calls in turn, the last one repeating: "138:3"
three new documents after the NSU asked (two authorised NF-e and a
summary), "137" none, "656" too many requests. --pendentes is how many
receipt queries of a batch answer 105 before its result (1 unless told).
The NF-e (model 55) and the NFC-e (model 65) are received alike.

A message that breaks its schema gets 215, a bad signature 297, an
environment other than --ambiente 252. The port is printed on the first
line of standard output; the server ends when standard input closes.

Python standard library only, plus the xmllint and xmlsec1 commands.
"""

import argparse
import base64
import datetime
import gzip
import http.server
import os
import re
import ssl
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_authority_mdfe  # noqa: E402  the MDF-e services

NS = "http://www.portalfiscal.inf.br/nfe"

MENSAGENS = {
    100: "Autorizado o uso da NF-e",
    102: "Inutilizacao de numero homologado",
    103: "Lote recebido com sucesso",
    104: "Lote processado",
    105: "Lote em processamento",
    106: "Lote nao localizado",
    107: "Servico em Operacao",
    128: "Lote de Evento Processado",
    135: "Evento registrado e vinculado a NF-e",
    137: "Nenhum documento localizado para o Destinatario",
    138: "Documento localizado para o Destinatario",
    204: "Rejeicao: Duplicidade de NF-e",
    215: "Rejeicao: Falha no schema XML",
    252: "Rejeicao: Ambiente informado diverge do Ambiente de recebimento",
    297: "Rejeicao: Assinatura difere do calculado",
    217: "Rejeicao: NF-e nao consta na base de dados da SEFAZ",
    539: "Rejeicao: Duplicidade de NF-e, com diferenca na Chave de Acesso",
    656: "Rejeicao: Consumo Indevido",
}


def agora():
    return datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=-3))).strftime("%Y-%m-%dT%H:%M:%S-03:00")


def texto(xml, nome):
    m = re.search(r"<(?:\w+:)?%s(?:\s[^>]*)?>([^<]*)</(?:\w+:)?%s>" % (nome, nome), xml)
    return m.group(1) if m else ""


class Autoridade:
    def __init__(self, args):
        self.args = args
        self.trava = threading.Lock()
        self.lotes = {}       # nRec -> [NFe text, queries so far, chave]
        self.autorizadas = {}  # chave -> nfeProc
        self.protocolos = {}   # chave -> protNFe of the authorisation
        self.eventos = {}      # chave -> [(tpEvento, procEventoNFe)]
        self.roteiro_dfe = [p for p in (args.dfe or "").split(",") if p]
        self.chamadas_dfe = 0
        self.recibo = 351000000000000
        self.protocolo = 135260000000000
        # the other layouts' services the NF-e authority answers in-process
        self.mdfe = fake_authority_mdfe.ServicosMDFe(self)

    def motivo(self, codigo):
        return MENSAGENS.get(codigo, "Rejeicao: codigo %d do teste" % codigo)

    # ---------------------------------------------------------------- shared with fake_authority_mdfe

    texto = staticmethod(lambda xml, nome: texto(xml, nome))
    agora = staticmethod(lambda: agora())

    def novo_protocolo(self):
        with self.trava:
            self.protocolo += 1
            return str(self.protocolo)

    def verificar_assinatura(self, xml, raiz, ns, alvo):
        """the signature of the element `raiz` over its `alvo` (xmlsec1 --verify)"""
        parte = re.search(r"<%s[\s>].*</%s>" % (raiz, raiz), xml, re.S)
        if not parte or "<Signature" not in parte.group(0):
            return False
        with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False, encoding="utf-8") as f:
            f.write(parte.group(0))
            nome = f.name
        try:
            r = subprocess.run(["xmlsec1", "--verify", "--trusted-pem", self.args.ca,
                                "--id-attr:Id", "%s:%s" % (ns, alvo), nome], capture_output=True, text=True)
            if r.returncode != 0:
                sys.stderr.write("assinatura: %s\n" % r.stderr[-2000:])
            return r.returncode == 0
        finally:
            os.unlink(nome)

    def esquema_ok(self, xml, arquivo):
        with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False, encoding="utf-8") as f:
            f.write(xml)
            nome = f.name
        try:
            r = subprocess.run(["xmllint", "--noout", "--nonet", "--schema",
                                os.path.join(self.args.esquemas, arquivo), nome],
                               capture_output=True, text=True)
            if r.returncode != 0:
                sys.stderr.write("esquema %s: %s\n" % (arquivo, r.stderr[-2000:]))
            return r.returncode == 0
        finally:
            os.unlink(nome)

    def assinatura_ok(self, xml, elemento):
        partes = re.findall(r"<%s[\s>].*?</%s>" % (elemento, elemento), xml, re.S)
        if not partes:
            return False
        for parte in partes:
            if "<Signature" not in parte:
                return False
            with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False, encoding="utf-8") as f:
                f.write(parte)
                nome = f.name
            alvo = {"NFe": "infNFe", "evento": "infEvento", "inutNFe": "infInut"}[elemento]
            try:
                r = subprocess.run(["xmlsec1", "--verify", "--trusted-pem", self.args.ca,
                                    "--id-attr:Id", "%s:%s" % (NS, alvo), nome],
                                   capture_output=True, text=True)
                if r.returncode != 0:
                    sys.stderr.write("assinatura: %s\n" % r.stderr[-2000:])
                    return False
            finally:
                os.unlink(nome)
        return True

    def falha_comum(self, xml, arquivo, elemento_assinado=None):
        """the checks every authority makes first; a code or None"""
        if self.args.cenario == "consumo":
            return 656
        if not self.esquema_ok(xml, arquivo):
            return 215
        if elemento_assinado and not self.assinatura_ok(xml, elemento_assinado):
            return 297
        if texto(xml, "tpAmb") != self.args.ambiente:
            return 252
        return None

    # ---------------------------------------------------------------- services

    def status(self, xml):
        codigo = self.falha_comum(xml, "consStatServ_v4.00.xsd") or 107
        return ('<retConsStatServ xmlns="%s" versao="4.00"><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic>'
                '<cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF><dhRecbto>%s</dhRecbto><tMed>1</tMed>'
                '</retConsStatServ>' % (NS, self.args.ambiente, codigo, self.motivo(codigo),
                                        texto(xml, "cUF") or "35", agora()))

    def envio(self, xml):
        codigo = self.falha_comum(xml, "enviNFe_v4.00.xsd", "NFe")
        nfe = re.search(r"<NFe[\s>].*?</NFe>", xml, re.S)
        cuf = texto(xml, "cUF") or "35"
        if codigo is None:
            with self.trava:
                self.recibo += 1
                nrec = str(self.recibo)
                chave = re.search(r'Id="NFe(\d{44})"', nfe.group(0)).group(1)
                self.lotes[nrec] = [nfe.group(0), 0, chave]
            return ('<retEnviNFe xmlns="%s" versao="4.00"><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic>'
                    '<cStat>103</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF><dhRecbto>%s</dhRecbto>'
                    '<infRec><nRec>%s</nRec><tMed>1</tMed></infRec></retEnviNFe>'
                    % (NS, self.args.ambiente, self.motivo(103), cuf, agora(), nrec))
        return ('<retEnviNFe xmlns="%s" versao="4.00"><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic>'
                '<cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF><dhRecbto>%s</dhRecbto></retEnviNFe>'
                % (NS, self.args.ambiente, codigo, self.motivo(codigo), cuf, agora()))

    def recibo_lote(self, xml):
        codigo = self.falha_comum(xml, "consReciNFe_v4.00.xsd")
        nrec = texto(xml, "nRec")
        cabeca = ('<retConsReciNFe xmlns="%s" versao="4.00"><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic>'
                  '<nRec>%s</nRec>' % (NS, self.args.ambiente, nrec))
        with self.trava:
            lote = self.lotes.get(nrec)
            if codigo is None and lote is None:
                codigo = 106
            if codigo is None:
                lote[1] += 1
                if lote[1] <= self.args.pendentes:
                    codigo = 105
        if codigo is not None:
            return cabeca + ('<cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>35</cUF><dhRecbto>%s</dhRecbto>'
                             '</retConsReciNFe>' % (codigo, self.motivo(codigo), agora()))
        nfe, _, chave = lote
        resultado = {"duplicidade": 204, "rejeita": self.args.codigo}.get(self.args.cenario, 100)
        digval = texto(nfe, "DigestValue")
        if self.args.cenario == "outro-resumo":
            # the key's protocol authorised another document of that key
            digval = "QUFBQUFBQUFBQUFBQUFBQUFBQUE="
        with self.trava:
            self.protocolo += 1
            nprot = str(self.protocolo)
        def protocolo(codigo):
            inf = ('<infProt><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic><chNFe>%s</chNFe><dhRecbto>%s</dhRecbto>'
                   % (self.args.ambiente, chave, agora()))
            if codigo in (100, 301, 302):
                inf += '<nProt>%s</nProt><digVal>%s</digVal>' % (nprot, digval)
            inf += '<cStat>%d</cStat><xMotivo>%s</xMotivo></infProt>' % (codigo, self.motivo(codigo))
            if self.args.cenario == "outro-ns":
                # a look-alike of the protocol under a namespace that is not the NF-e's
                return '<protNFe xmlns="urn:nao-e-da-nfe" versao="4.00">%s</protNFe>' % inf
            return '<protNFe versao="4.00">%s</protNFe>' % inf
        prot = protocolo(resultado)
        if resultado in (100, 204):
            # a duplicate is of an NF-e the authority holds as authorised
            autorizacao = protocolo(100)
            with self.trava:
                self.protocolos[chave] = autorizacao
                self.autorizadas[chave] = ('<nfeProc xmlns="%s" versao="4.00">%s%s</nfeProc>'
                                           % (NS, nfe, autorizacao.replace("<protNFe ", '<protNFe xmlns="%s" ' % NS, 1)))
        return cabeca + ('<cStat>104</cStat><xMotivo>%s</xMotivo><cUF>35</cUF><dhRecbto>%s</dhRecbto>%s'
                         '</retConsReciNFe>' % (self.motivo(104), agora(), prot))

    def situacao(self, xml):
        codigo = self.falha_comum(xml, "consSitNFe_v4.00.xsd")
        chave = texto(xml, "chNFe")
        with self.trava:
            prot = self.protocolos.get(chave)
            eventos = list(self.eventos.get(chave, []))
        cancelada = any(t == "110111" for t, _ in eventos)
        if codigo is None:
            codigo = 101 if cancelada else (100 if prot else 217)
        corpo = ('<retConsSitNFe xmlns="%s" versao="4.00"><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic>'
                 '<cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF><dhRecbto>%s</dhRecbto><chNFe>%s</chNFe>'
                 % (NS, self.args.ambiente, codigo,
                    "Autorizado o uso da NF-e" if codigo == 100 else
                    ("Cancelamento de NF-e homologado" if codigo == 101 else self.motivo(codigo)),
                    chave[:2] or "35", agora(), chave))
        if codigo in (100, 101):
            if prot:
                corpo += prot
            corpo += "".join(e for _, e in eventos)
        return corpo + '</retConsSitNFe>'

    def evento(self, xml):
        tipo = texto(xml, "tpEvento")
        arquivo = "envCCe_v1.00.xsd" if tipo == "110110" else "envEventoCancNFe_v1.00.xsd"
        codigo = self.falha_comum(xml, arquivo, "evento")
        cab = ('<retEnvEvento xmlns="%s" versao="1.00"><idLote>%s</idLote><tpAmb>%s</tpAmb>'
               '<verAplic>FAKE-1.0</verAplic><cOrgao>%s</cOrgao>'
               % (NS, texto(xml, "idLote"), self.args.ambiente, texto(xml, "cOrgao")))
        if codigo is not None:
            return cab + '<cStat>%d</cStat><xMotivo>%s</xMotivo></retEnvEvento>' % (codigo, self.motivo(codigo))
        resultado = self.args.codigo if self.args.cenario == "rejeita" else self.args.evento
        with self.trava:
            self.protocolo += 1
            nprot = str(self.protocolo)
        inf = ('<infEvento><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic><cOrgao>%s</cOrgao><cStat>%d</cStat>'
               '<xMotivo>%s</xMotivo><chNFe>%s</chNFe><tpEvento>%s</tpEvento><xEvento>%s</xEvento>'
               '<nSeqEvento>%s</nSeqEvento><dhRegEvento>%s</dhRegEvento>'
               % (self.args.ambiente, texto(xml, "cOrgao"), resultado, self.motivo(resultado), texto(xml, "chNFe"),
                  tipo, "Carta de Correcao registrada" if tipo == "110110" else "Cancelamento registrado",
                  texto(xml, "nSeqEvento"), agora()))
        registrado = resultado in (135, 136, 155)
        if registrado:
            inf += '<nProt>%s</nProt>' % nprot
        inf += '</infEvento>'
        if registrado:
            evento = re.search(r"<evento[\s>].*?</evento>", xml, re.S).group(0)
            proc = ('<procEventoNFe xmlns="%s" versao="1.00">%s<retEvento versao="1.00">%s</retEvento>'
                    '</procEventoNFe>' % (NS, evento, inf))
            with self.trava:
                self.eventos.setdefault(texto(xml, "chNFe"), []).append((tipo, proc))
        return cab + ('<cStat>128</cStat><xMotivo>%s</xMotivo><retEvento versao="1.00">%s</retEvento>'
                      '</retEnvEvento>' % (self.motivo(128), inf))

    def inutilizacao(self, xml):
        codigo = self.falha_comum(xml, "inutNFe_v4.00.xsd", "inutNFe")
        if codigo is None:
            codigo = self.args.codigo if self.args.cenario == "rejeita" else 102
        inf = ('<infInut><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo>'
               '<cUF>%s</cUF>' % (self.args.ambiente, codigo, self.motivo(codigo), texto(xml, "cUF") or "35"))
        if codigo == 102:
            with self.trava:
                self.protocolo += 1
                nprot = str(self.protocolo)
            inf += ('<ano>%s</ano><CNPJ>%s</CNPJ><mod>%s</mod><serie>%s</serie><nNFIni>%s</nNFIni>'
                    '<nNFFin>%s</nNFFin><dhRecbto>%s</dhRecbto><nProt>%s</nProt>'
                    % (texto(xml, "ano"), texto(xml, "CNPJ"), texto(xml, "mod"), texto(xml, "serie"),
                       texto(xml, "nNFIni"), texto(xml, "nNFFin"), agora(), nprot))
        else:
            inf += '<dhRecbto>%s</dhRecbto>' % agora()
        return '<retInutNFe xmlns="%s" versao="4.00">%s</infInut></retInutNFe>' % (NS, inf)

    def distribuicao_roteiro(self, xml):
        """the scripted answers of --dfe, one a call"""
        with self.trava:
            passo = self.roteiro_dfe[min(self.chamadas_dfe, len(self.roteiro_dfe) - 1)]
            self.chamadas_dfe += 1
        ult = int(texto(xml, "ultNSU") or "0")
        codigo, _, quantos = passo.partition(":")
        codigo = int(codigo)
        docs = []
        if codigo == 138:
            for i in range(int(quantos or "1")):
                n = ult + i + 1
                if i % 3 == 2:
                    docs.append((n, "resNFe_v1.01.xsd",
                                 '<resNFe xmlns="%s" versao="1.01"><chNFe>%044d</chNFe><xNome>RESUMO %d</xNome>'
                                 '<dhEmi>2026-03-0%dT10:00:00-03:00</dhEmi><vNF>10.00</vNF></resNFe>' % (NS, n, n, n % 9 + 1)))
                else:
                    docs.append((n, "procNFe_v4.00.xsd",
                                 '<nfeProc xmlns="%s" versao="4.00"><NFe><infNFe Id="NFe%044d"><ide>'
                                 '<dhEmi>2026-03-0%dT10:00:00-03:00</dhEmi></ide><emit><xNome>FORNECEDOR %d LTDA</xNome>'
                                 '</emit><dest><xNome>DESTINATARIO</xNome></dest></infNFe></NFe></nfeProc>'
                                 % (NS, n, n % 9 + 1, n)))
        ultimo = max([d[0] for d in docs], default=ult)
        lote = "".join('<docZip NSU="%015d" schema="%s">%s</docZip>'
                       % (n, s, base64.b64encode(gzip.compress(d.encode("utf-8"))).decode("ascii"))
                       for n, s, d in docs)
        return ('<retDistDFeInt xmlns="%s" versao="1.01"><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic>'
                '<cStat>%d</cStat><xMotivo>%s</xMotivo><dhResp>%s</dhResp><ultNSU>%015d</ultNSU>'
                '<maxNSU>%015d</maxNSU>%s</retDistDFeInt>'
                % (NS, self.args.ambiente, codigo, self.motivo(codigo), agora(), ultimo, ultimo,
                   "<loteDistDFeInt>%s</loteDistDFeInt>" % lote if lote else ""))

    def distribuicao(self, xml):
        codigo = self.falha_comum(xml, "distDFeInt_v1.01.xsd")
        if codigo is None and self.roteiro_dfe:
            return self.distribuicao_roteiro(xml)
        docs = []
        if codigo is None:
            with self.trava:
                autorizadas = list(self.autorizadas.items())
            chave = texto(xml, "chNFe")
            if chave:
                docs = [(1, "procNFe_v4.00.xsd", p) for c, p in autorizadas if c == chave]
            else:
                # a summary of each authorised NF-e, then the document itself
                nsu = 0
                for c, p in autorizadas:
                    nsu += 1
                    docs.append((nsu, "resNFe_v1.01.xsd",
                                 '<resNFe xmlns="%s" versao="1.01"><chNFe>%s</chNFe><CNPJ>%s</CNPJ>'
                                 '<xNome>%s</xNome><IE>%s</IE><dhEmi>%s</dhEmi><tpNF>1</tpNF>'
                                 '<vNF>%s</vNF><digVal>%s</digVal><dhRecbto>%s</dhRecbto><nProt>%s</nProt>'
                                 '<cSitNFe>1</cSitNFe></resNFe>'
                                 % (NS, c, texto(p, "CNPJ"), texto(p, "xNome"), texto(p, "IE"), texto(p, "dhEmi"),
                                    texto(p, "vNF"), texto(p, "digVal"), agora(), texto(p, "nProt"))))
                    nsu += 1
                    docs.append((nsu, "procNFe_v4.00.xsd", p))
                ult = int(texto(xml, "ultNSU") or "0")
                docs = [d for d in docs if d[0] > ult]
            codigo = 138 if docs else 137
        ultimo = max([d[0] for d in docs], default=int(texto(xml, "ultNSU") or "0"))
        lote = "".join('<docZip NSU="%015d" schema="%s">%s</docZip>'
                       % (n, s, base64.b64encode(gzip.compress(d.encode("utf-8"))).decode("ascii"))
                       for n, s, d in docs)
        ret = ('<retDistDFeInt xmlns="%s" versao="1.01"><tpAmb>%s</tpAmb><verAplic>FAKE-1.0</verAplic>'
               '<cStat>%d</cStat><xMotivo>%s</xMotivo><dhResp>%s</dhResp><ultNSU>%015d</ultNSU>'
               '<maxNSU>%015d</maxNSU>%s</retDistDFeInt>'
               % (NS, self.args.ambiente, codigo, self.motivo(codigo), agora(), ultimo, ultimo,
                  "<loteDistDFeInt>%s</loteDistDFeInt>" % lote if lote else ""))
        return ret


SERVICOS = {
    "consStatServ": ("NFeStatusServico4", Autoridade.status),
    "enviNFe": ("NFeAutorizacao4", Autoridade.envio),
    "consReciNFe": ("NFeRetAutorizacao4", Autoridade.recibo_lote),
    "consSitNFe": ("NFeConsultaProtocolo4", Autoridade.situacao),
    "envEvento": ("NFeRecepcaoEvento4", Autoridade.evento),
    "inutNFe": ("NFeInutilizacao4", Autoridade.inutilizacao),
    "distDFeInt": ("NFeDistribuicaoDFe", Autoridade.distribuicao),
}


class Tratador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length", "0"))
        corpo = self.rfile.read(tamanho).decode("utf-8", "replace")
        autoridade = self.server.autoridade
        if autoridade.args.cenario == "queda":
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if autoridade.args.cenario == "lento":
            time.sleep(5)
        if "application/soap+xml" not in self.headers.get("Content-Type", ""):
            self.responder(415, "tipo de conteudo nao aceito")
            return
        mdfe = re.search(r"<mdfeDadosMsg[^>]*>(.*)</mdfeDadosMsg>", corpo, re.S)
        if mdfe:
            inicio = re.match(r"\s*<(\w+)", mdfe.group(1))
            tratado = fake_authority_mdfe.tratar(autoridade.mdfe, inicio.group(1) if inicio else None, mdfe.group(1))
            if not tratado:
                self.responder(500, self.falha("mensagem desconhecida"))
                return
            ret, servico = tratado
            self.responder(200, '<?xml version="1.0" encoding="utf-8"?><soap:Envelope '
                                'xmlns:soap="http://www.w3.org/2003/05/soap-envelope"><soap:Body>'
                                '<mdfeResultMsg xmlns="http://www.portalfiscal.inf.br/mdfe/wsdl/%s">%s</mdfeResultMsg>'
                                '</soap:Body></soap:Envelope>' % (servico, ret))
            return
        m = re.search(r"<nfeDadosMsg[^>]*>(.*)</nfeDadosMsg>", corpo, re.S)
        raiz = re.match(r"\s*<(\w+)", m.group(1)) if m else None
        if not raiz or raiz.group(1) not in SERVICOS:
            self.responder(500, self.falha("mensagem desconhecida"))
            return
        servico, tratar = SERVICOS[raiz.group(1)]
        ret = tratar(autoridade, m.group(1))
        if servico == "NFeDistribuicaoDFe":
            corpo_ret = ('<nfeDistDFeInteresseResponse xmlns="http://www.portalfiscal.inf.br/nfe/wsdl/%s">'
                         '<nfeDistDFeInteresseResult>%s</nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse>'
                         % (servico, ret))
        else:
            corpo_ret = '<nfeResultMsg xmlns="http://www.portalfiscal.inf.br/nfe/wsdl/%s">%s</nfeResultMsg>' % (servico, ret)
        self.responder(200, '<?xml version="1.0" encoding="utf-8"?><soap:Envelope '
                            'xmlns:soap="http://www.w3.org/2003/05/soap-envelope"><soap:Body>%s</soap:Body>'
                            '</soap:Envelope>' % corpo_ret)

    def falha(self, texto_falha):
        return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope">'
                '<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason>'
                '<soap:Text xml:lang="pt">%s</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>'
                % texto_falha)

    def responder(self, status, texto_resposta):
        dados = texto_resposta.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/soap+xml; charset=utf-8")
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--ca", required=True)
    p.add_argument("--esquemas", required=True)
    p.add_argument("--cenario", default="autoriza",
                   choices=["autoriza", "duplicidade", "rejeita", "consumo", "queda", "lento", "outro-resumo",
                            "outro-ns"])
    p.add_argument("--codigo", type=int, default=539)
    p.add_argument("--ambiente", default="2")
    p.add_argument("--evento", type=int, default=135)
    p.add_argument("--dfe", default="")
    p.add_argument("--pendentes", type=int, default=1)
    args = p.parse_args()
    servir(args, Tratador, Autoridade(args))


def servir(args, tratador, autoridade):
    """serves the authority over HTTPS on 127.0.0.1, asking the client for a
    certificate of the test CA; prints the port and ends when standard input
    closes"""
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(args.cert, args.key)
    contexto.load_verify_locations(args.ca)
    contexto.verify_mode = ssl.CERT_REQUIRED

    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), tratador)
    servidor.daemon_threads = True
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    servidor.autoridade = autoridade
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    print(servidor.server_address[1], flush=True)
    sys.stdin.read()
    servidor.shutdown()


if __name__ == "__main__":
    main()
