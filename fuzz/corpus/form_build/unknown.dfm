object Form1: TFuzzForm
  object B: TBitBtn
    Colour = 3
  end
end
